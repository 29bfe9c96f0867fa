/*
 * Checks how a value picks a frame of a 121-frame strip: the value times the last index, truncated
 * and clamped to 0..120, with NaN giving 0 and infinity 120. Strips of zero or one frame always
 * give frame 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "editor/controls/KnobFrames.h"

using namespace zb;

TEST (KnobFrames, ValueToFrameOfTheProductStrip)
{
    struct Case { float value; int frame; };

    // For example, 1/240 scales to 120/240 = 0.5, which truncates to frame 0; 0.999 scales to
    // 119.88, which gives 119.
    const Case cases[] = {
        { 0.0f, 0 },
        { 0.5f, 60 },
        { 0.999f, 119 },    // truncated, not rounded
        { 1.0f, 120 },
        { 1.0f / 240.0f, 0 },
        { -0.5f, 0 },       // outside 0..1: an end of the strip, never beyond it
        { 2.0f, 120 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { std::numeric_limits<float>::infinity(), 120 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (KnobFrames::frameForValue (c.value, 121), c.frame);
    }
}

TEST (KnobFrames, AStripWithoutFramesShowsFrameZero)
{
    EXPECT_EQ (KnobFrames::frameForValue (0.7f, 0), 0);
    EXPECT_EQ (KnobFrames::frameForValue (0.7f, 1), 0);
}
