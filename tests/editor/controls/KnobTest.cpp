/*
 * Tests the knob control on the shared editor fixture. It checks that the size and frame count
 * come from its 36-pixel-wide strip and that each value selects a frame whose pixels it paints.
 * Disabling it swaps to the grey strip, or paints nothing when no grey strip was given, and the
 * knob neither learns nor accepts drops.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "editor/controls/Knob.h"
#include "resources/EditorImages.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class KnobTest : public ControlTest
    {
    protected:
        // The knob gets both strips with their byte counts and decodes its own frames; the grey
        // strip is optional, as the bare knob below shows.
        Knob knob { *editor, TestProcessor::speedIndex,
                    images::knobStripImage, images::knobStripImageSize,
                    images::knobDisabledStripImage, images::knobDisabledStripImageSize,
                    {}, 0.5f };
    };
}

TEST_F (KnobTest, ValuesShowTheirFramesOfTheStrip)
{
    EXPECT_EQ (knob.getWidth(), 36);
    EXPECT_EQ (knob.getHeight(), 36);
    EXPECT_EQ (knob.getNumFrames(), 121);

    // The final 0.0 case checks that going back to the start shows frame 0 again. The expected
    // offset is the frame times the 36-pixel frame height, so 0.5 gives 60 * 36 = 2160.
    const struct { float value; int frame; } cases[] = {
        { 0.0f, 0 }, { 0.5f, 60 }, { 0.999f, 119 }, { 1.0f, 120 }, { 0.0f, 0 }
    };

    for (const auto& c : cases)
    {
        knob.setFloatValue (c.value);
        EXPECT_EQ (knob.getFrameOffset(), c.frame * 36) << c.value;
        EXPECT_TRUE (samePixels (onBlack (paintedImage (knob)),
                                 onBlack (knobFrame (images::knobStripImage, images::knobStripImageSize, c.frame))))
            << c.value;
    }
}

TEST_F (KnobTest, DisabledKnobDrawsTheGreyStripAndWithoutOneNothing)
{
    knob.setFloatValue (0.5f);
    knob.setEnabled (false);
    EXPECT_TRUE (samePixels (onBlack (paintedImage (knob)),
                             onBlack (knobFrame (images::knobDisabledStripImage, images::knobDisabledStripImageSize, 60))));

    Knob bare (*editor, TestProcessor::speedIndex, images::knobStripImage, images::knobStripImageSize,
               nullptr, 0, {}, 0.5f);
    bare.setFloatValue (0.5f);
    bare.setEnabled (false);
    const auto painted = paintedImage (bare);

    // With no grey strip, a disabled knob leaves every pixel of its 36 x 36 snapshot fully
    // transparent.
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x)
            ASSERT_EQ (painted.getPixelAt (x, y).getAlpha(), 0);
}

TEST_F (KnobTest, TakesNoPartInLearningAndAcceptsNoDrops)
{
    EXPECT_FALSE (knob.isLearnable());
    EXPECT_FALSE (knob.isDropTarget());
}
