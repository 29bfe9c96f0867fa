/*
 * Tests a vertical-position switch on the wave parameter, which has 10 steps, shown as one 18 ×
 * 164 frame of a strip. A release maps the pointer's y to a position and sends the pointer's own
 * value, y / 164, as an edit inside a begin and end. Points outside, and the position already
 * shown, send nothing. The position shown changes only when the processor's step comes back
 * through the editor's timer.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "editor/controls/HorizontalSwitch.h"
#include "resources/EditorImages.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class HorizontalSwitchTest : public ControlTest
    {
    protected:
        HorizontalSwitchTest() { editor->registerControl (&waveSwitch); }

        void release (int x, int y) { waveSwitch.mouseUp (mouseEventFor (waveSwitch, { (float) x, (float) y })); }

        void drag (int x, int y)
        {
            waveSwitch.mouseDrag (mouseEventFor (waveSwitch, { (float) x, (float) y },
                                                 juce::ModifierKeys::leftButtonModifier, { 5.0f, 5.0f }));
        }

        HorizontalSwitch waveSwitch { *editor, visibleWaveIndex, {} };
    };
}

TEST_F (HorizontalSwitchTest, AReleaseSendsTheValueUnderThePointer)
{
    ASSERT_EQ (processor.portAt (visibleWaveIndex)->steps, 10);
    EXPECT_EQ (waveSwitch.getWidth(), 18);
    EXPECT_EQ (waveSwitch.getHeight(), 164);

    // Ten positions over 164 pixels are 16.4 pixels each: y 16 is position 0, y 17 is 1, and y 163
    // is 9. y -20 clamps to 0. At y 100 the position is 6, even for x -4. x 16, x 17 and y 164
    // send nothing (-1).
    const struct { int x, y, position; } cases[] = {
        { 5, 16, 0 }, { 5, 17, 1 }, { 5, 163, 9 }, { 5, -20, 0 }, { -4, 100, 6 },
        { 16, 100, -1 }, { 17, 100, -1 }, { 5, 164, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "x " << c.x << ", y " << c.y);

        // Shown on another position than the one the pointer names.
        waveSwitch.setIntValue (c.position == 4 ? 5 : 4);
        editor->edits.clear();
        release (c.x, c.y);

        if (c.position < 0)
        {
            EXPECT_TRUE (editor->edits.empty());
            continue;
        }

        // Begin, one edit and end.
        ASSERT_EQ (editor->edits.size(), 3u);
        EXPECT_EQ (editor->edits.front(), "begin 2");
        EXPECT_EQ (editor->edits.back(), "end 2");
        EXPECT_EQ (waveSwitch.positionForValue (editor->editedValues.back()), c.position);
    }

    // The value sent is the pointer's, not the position's.
    EXPECT_FLOAT_EQ (editor->editedValues.front(), 16.0f / 164.0f);
}

TEST_F (HorizontalSwitchTest, ThePositionShownSendsNothingAndChangesOnlyWhenTheStepComesBack)
{
    // 0.3 of a 10-step parameter is step 3.
    setParameter (visibleWaveIndex, 0.3f);
    ASSERT_EQ (waveSwitch.getPosition(), 3);

    // y = 492 / 10 + 2 = 51, inside position 3, which is already shown.
    release (5, 3 * 164 / 10 + 2);   // on position 3
    EXPECT_TRUE (editor->edits.empty());

    // Dragging over position 6 sends at every event until the step is back.
    drag (5, 100);
    drag (5, 101);
    EXPECT_EQ (editor->edits.size(), 6u);
    EXPECT_EQ (waveSwitch.getPosition(), 3);

    // The tick brings step 6 back. After that, a drag over position 6 sends nothing.
    tick();
    EXPECT_EQ (waveSwitch.getPosition(), 6);
    drag (5, 102);
    EXPECT_EQ (editor->edits.size(), 6u);
}

TEST_F (HorizontalSwitchTest, PaintsTheFrameOfThePositionShown)
{
    const auto strip = juce::ImageCache::getFromMemory (images::waveSwitchImage, images::waveSwitchImageSize);

    for (int position : { 0, 7 })
    {
        waveSwitch.setIntValue (position);
        // The frames lie side by side, so a position's frame starts at position × 18 along x.
        const auto frame = strip.getClippedImage ({ position * 18, 0, 18, 164 });
        juce::Image expected (juce::Image::ARGB, 18, 164, true);
        juce::Graphics (expected).drawImageAt (frame, 0, 0);
        EXPECT_TRUE (samePixels (paintedImage (waveSwitch), expected)) << position;
    }
}
