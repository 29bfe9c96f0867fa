/*
 * Tests the logo hot spot and the about overlay it opens. Hovering the hot spot highlights it and
 * swaps the info label's text until the pointer leaves. Releasing a press inside the hot spot
 * shows the overlay, and a click on the overlay hides it again. A press released outside the hot
 * spot opens nothing.
 */
#include <gtest/gtest.h>

#include "../controls/ControlTestSupport.h"
#include "editor/controls/InfoLabel.h"
#include "editor/overlays/ImagePanel.h"
#include "editor/overlays/Splash.h"
#include "editor/overlays/SplashClickArea.h"
#include "resources/EditorImages.h"

using namespace zb;
using namespace zb::test;

namespace
{
    // The about overlay and the hot spot as the product editor sets them up.
    class SplashTest : public ControlTest
    {
    protected:
        SplashTest()
        {
            editor->addOverlay (&splash);
            editor->getBackground()->addAndMakeVisible (hotSpot);
            // The info label gets a known text, so the tests can see the hot spot replace it and
            // then put it back.
            editor->getInfoLabel()->setBounds (350, 433, 140, 176);
            editor->getInfoLabel()->setText ("about");
        }

        ~SplashTest() override
        {
            // The splash is a member of the fixture, so it is taken off the editor before it is
            // destroyed.
            editor->removeChildComponent (&splash);
        }

        ImagePanel& background = *editor->getBackground();
        Splash splash { *editor, background };
        SplashClickArea hotSpot { *editor, splash, {} };
    };
}

TEST_F (SplashTest, TheHotSpotLightsUpAndExplainsItselfWhileThePointerIsOverIt)
{
    EXPECT_EQ (hotSpot.getBounds(), juce::Rectangle<int> (433, 616, 56, 32));
    auto& info = *editor->getInfoLabel();

    hotSpot.mouseEnter (mouseEventFor (hotSpot, { 5.0f, 5.0f }));
    drain();
    EXPECT_TRUE (hotSpot.isHovered());
    EXPECT_EQ (info.getText(), "Click for additional information.");
    // Hovered, the hot spot paints the logo highlight image; both are put on black before their
    // pixels are compared.
    EXPECT_TRUE (samePixels (onBlack (paintedImage (hotSpot)),
                             onBlack (juce::ImageCache::getFromMemory (images::logoHighlightImage,
                                                                       images::logoHighlightImageSize))));

    hotSpot.mouseExit (mouseEventFor (hotSpot, { 5.0f, 5.0f }));
    drain();
    EXPECT_FALSE (hotSpot.isHovered());
    EXPECT_EQ (info.getText(), "about");

    const auto idle = paintedImage (hotSpot);
    // Not hovered, the centre of the 56 by 32 hot spot is fully transparent.
    EXPECT_EQ (idle.getPixelAt (28, 16).getAlpha(), 0);
}

TEST_F (SplashTest, AClickOnTheHotSpotOpensTheOverlayAndAClickOnTheOverlayClosesIt)
{
    EXPECT_FALSE (splash.isVisible());
    EXPECT_EQ (splash.getBounds(), juce::Rectangle<int> (0, 0, 513, 663));

    hotSpot.mouseUp (mouseEventFor (hotSpot, { 20.0f, 10.0f }));
    EXPECT_TRUE (splash.isVisible());

    splash.mouseUp (mouseEventFor (splash, { 400.0f, 10.0f }));
    EXPECT_FALSE (splash.isVisible());
    EXPECT_TRUE (background.isVisible());

    // The caption line at the top is part of the overlay for the mouse.
    bool caption = true, captionChildren = true;
    splash.getCaption().getInterceptsMouseClicks (caption, captionChildren);
    EXPECT_FALSE (caption);
}

TEST_F (SplashTest, APressDraggedOffTheHotSpotOpensNothing)
{
    // Each release point lies just outside the 56 by 32 bounds, to the left, right, below and
    // above, while the press was at (20, 10) inside them.
    for (auto released : { juce::Point<float> (-1.0f, 10.0f), { 56.0f, 10.0f }, { 20.0f, 32.0f }, { 20.0f, -3.0f } })
    {
        hotSpot.mouseUp (mouseEventFor (hotSpot, released, {}, { 20.0f, 10.0f }));
        EXPECT_FALSE (splash.isVisible()) << released.toString();
    }
}
