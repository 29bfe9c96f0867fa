#include <gtest/gtest.h>

#include <limits>

#include "editor/controls/SwitchPositions.h"

using namespace zb;

namespace
{

struct PointerCase
{
    int x, y;
    int position;   // -1: the switch does not react
};

// The product's switch: ten frames of 18 x 164 side by side.
const SwitchPositions waveSwitch { 10, 18, 164 };

} // namespace

TEST (SwitchPositions, PointerSelectsAlongTheHeight)
{
    const PointerCase cases[] = {
        { 5, 0, 0 },
        { 5, 16, 0 },    // 16.4 pixels per position
        { 5, 17, 1 },
        { 5, 32, 1 },
        { 5, 33, 2 },
        { 5, 163, 9 },
        { 15, 50, 3 },   // the last column that reacts
        { 16, 50, -1 },  // the two rightmost columns do not
        { 17, 50, -1 },
        { 5, 164, -1 },  // below the switch
        { 5, 1000, -1 },
        { 5, -10, 0 },   // above it: the first position
        { -3, 17, 1 },   // left of it: still by y
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "x " << c.x << ", y " << c.y);
        const auto value = waveSwitch.valueAt (c.x, c.y, 164);

        if (c.position < 0)
        {
            EXPECT_FALSE (value.has_value());
        }
        else
        {
            ASSERT_TRUE (value.has_value());
            EXPECT_GE (*value, 0.0f);
            EXPECT_LE (*value, 1.0f);
            EXPECT_EQ (waveSwitch.positionForValue (*value), c.position);
        }
    }
}

TEST (SwitchPositions, ValueToPositionIsTheStepRule)
{
    EXPECT_EQ (waveSwitch.positionForValue (0.0f), 0);
    EXPECT_EQ (waveSwitch.positionForValue (0.09999f), 1);  // lifted by the rule's tolerance
    EXPECT_EQ (waveSwitch.positionForValue (0.2f), 2);
    EXPECT_EQ (waveSwitch.positionForValue (1.0f), 9);      // never a position 10
    EXPECT_EQ (waveSwitch.positionForValue (std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST (SwitchPositions, AnImageWithoutHeightDoesNotReact)
{
    const SwitchPositions broken { 10, 0, 0 };
    EXPECT_FALSE (broken.valueAt (-5, 3, 0).has_value());
}
