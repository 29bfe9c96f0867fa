/*
 * Tests Button's choice of frame, its start-up state and its painting, with an 18-pixel-wide strip
 * of coloured frames. `frameY` takes the kind of button, the frame count, the strip height and the
 * on, over and pressed flags, and returns the top of the frame to show. The table gives the
 * expected frame for each case. Each case is checked as frame × 18, with a strip height of 18 ×
 * frames.
 */
#include <gtest/gtest.h>

#include "StripImage.h"
#include "editor/controls/Button.h"
#include "resources/EditorImages.h"

using namespace zb;
using namespace zb::test;

TEST (Button, FrameForEveryKindAndState)
{
    struct Case
    {
        const char* what;
        bool toggle;
        int frames;
        bool on, over, pressed;
        int frame;
    };

    // A 2-frame toggle shows 0 when on and 1 when off, whatever the hover. A 4-frame toggle shows
    // 0 or 1 when on and 2 or 3 when off, the second of each pair when the pointer is over it. A
    // plain 3-frame button shows 0 normally, 1 when over and 2 when pressed. Plain 2- and 4-frame
    // buttons show 1 when over or pressed.
    const Case cases[] = {
        { "2-frame toggle on",              true,  2, true,  false, false, 0 },
        { "2-frame toggle on, no hover",    true,  2, true,  true,  false, 0 },
        { "2-frame toggle off",             true,  2, false, true,  true,  1 },
        { "4-frame toggle on",              true,  4, true,  false, false, 0 },
        { "4-frame toggle on, over",        true,  4, true,  true,  false, 1 },
        { "4-frame toggle off",             true,  4, false, false, false, 2 },
        { "4-frame toggle off, over",       true,  4, false, true,  true,  3 },
        { "plain",                          false, 3, true,  false, true,  0 },
        { "plain 3-frame, over",            false, 3, true,  true,  false, 1 },
        { "plain 3-frame, pressed",         false, 3, false, true,  true,  2 },
        { "plain 2-frame, over",            false, 2, true,  true,  false, 1 },
        { "plain 2-frame, pressed",         false, 2, true,  true,  true,  1 },
        { "plain 4-frame, pressed",         false, 4, true,  true,  true,  1 },
    };

    for (const auto& c : cases)
    {
        const int height = 18 * c.frames;
        EXPECT_EQ (Button::frameY (c.toggle, c.frames, height, c.on, c.over, c.pressed), c.frame * 18) << c.what;
    }
}

// Both kinds start on, but only the toggle flips on a click. The height is the strip's 72 pixels
// divided by the frame count: 18 for 4 frames, 24 for 3.
TEST (Button, StartsOnTogglesOnlyAsAToggleAndIsOneFrameHigh)
{
    const auto png = stripPng (18, 18, frameColours());
    Button toggle (png.getData(), (int) png.getSize(), 4, true);
    Button plain (png.getData(), (int) png.getSize(), 3, false);

    for (auto* b : { &toggle, &plain })
    {
        EXPECT_TRUE (b->getToggleState());
        EXPECT_EQ (b->getName(), "zb::Button");
    }

    EXPECT_TRUE (toggle.getClickingTogglesState());
    EXPECT_FALSE (plain.getClickingTogglesState());
    EXPECT_EQ (toggle.getBounds(), juce::Rectangle<int> (0, 0, 18, 18));
    EXPECT_EQ (plain.getHeight(), 24);   // 72 / 3

    // A 1x1 picture used with two frames has no visible area.
    Button empty (images::okButtonImage, images::okButtonImageSize, 2, false);
    EXPECT_EQ (empty.getWidth(), 1);
    EXPECT_EQ (empty.getHeight(), 0);
}

TEST (Button, PaintsTheFrameOfItsState)
{
    const auto png = stripPng (18, 18, frameColours());
    Button toggle (png.getData(), (int) png.getSize(), 4, true);
    // A frame drawn at the parent's coordinates instead would miss the component.
    toggle.setTopLeftPosition (30, 40);   // the frame is drawn at the button's own origin

    EXPECT_EQ (centreColour (toggle), frameColours()[0]);

    // An off 4-frame toggle that is not hovered shows frame 2, as in the table.
    toggle.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (centreColour (toggle), frameColours()[2]);
}
