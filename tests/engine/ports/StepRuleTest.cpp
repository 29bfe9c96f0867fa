/*
 * Checks StepRule in both directions: stepOf turns a normalised value and a step count into a step
 * index, and valueOf turns a step back into a value. The cases show that stepOf takes the step the
 * value falls in, lifts a value lying just short of a boundary, clamps into 0 to steps - 1 and
 * sends NaN and both infinities to 0. They also show that valueOf reads step / steps, except that
 * the last step of a multi-step range reads 1.0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ports/Port.h"
#include "engine/ports/StepRule.h"

using zb::StepRule;

namespace
{

struct StepCase
{
    float value;
    int steps;
    int step;
    float stepValue;
};

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

} // namespace

TEST (StepRule, SelectsTheStepWithTheToleranceAndReadsTheLastStepAsOne)
{
    const StepCase cases[] = {
        { 0.95f,     10, 9, 1.0f },    // the last step reads 1.0, not 0.9
        { 0.5f,      10, 5, 0.5f },
        { 0.09999f,  10, 1, 0.1f },    // lifted by the tolerance
        { 0.0999f,   10, 0, 0.0f },
        { 1.0f,      10, 9, 1.0f },    // never step N
        { 0.0f,      10, 0, 0.0f },
        { 0.74999f,   4, 3, 1.0f },    // 0.00001 below 3/4 selects 3
        { 0.5f,    8192, 4096, 0.5f },
        { 8191.0f / 8192.0f, 8192, 8191, 1.0f },
        { 1.0f / 7.0f, 7, 1, 1.0f / 7.0f },
        { 1.0f,      18, 17, 1.0f },
        { 1.0f,       1, 0, 0.0f },    // the only step is the first: 0, not 1.0
        { 0.3f,       1, 0, 0.0f },
        { 1.0e30f,   10, 9, 1.0f },    // far above 1: the last step, no overflow
        { -0.5f,     10, 0, 0.0f },
        { notANumber,       10, 0, 0.0f },
        { infinity,  10, 0, 0.0f },
        { -infinity, 10, 0, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "value " << c.value << ", " << c.steps << " steps");
        // For 0.09999 with 10 steps, 0.9999 falls 0.0001 short of step 1 and the tolerance lifts
        // it; 0.0999 gives 0.999, which is 0.001 short, and stays at step 0.
        const int step = StepRule::stepOf (c.value, c.steps);
        EXPECT_EQ (step, c.step);
        EXPECT_EQ (StepRule::valueOf (step, c.steps), c.stepValue);
    }
}

TEST (StepRule, AStoredStepValueSelectsItsOwnStepAgain)
{
    // A round trip for every step, including the last, whose value 1.0 must not turn into step N.
    for (int steps : { 4, 5, 7, 10, 18, 8192 })
        for (int step = 0; step < steps; ++step)
            ASSERT_EQ (StepRule::stepOf (StepRule::valueOf (step, steps), steps), step) << steps << " steps";
}

TEST (StepRule, AStepOutsideTheRangeIsClampedIntoIt)
{
    EXPECT_EQ (StepRule::valueOf (-3, 10), 0.0f);
    EXPECT_EQ (StepRule::valueOf (12, 10), 1.0f);
    EXPECT_EQ (StepRule::stepOf (0.5f, 0), 0) << "a continuous value has no step";
}

TEST (StepRule, AStepIndexComesFromThePortsFirstElement)
{
    zb::Port<1, 1, 18> port;
    EXPECT_EQ (port.stepIndex(), 0);

    port.setFirst (1.0f);
    // stepIndex reads first(), which is channelData[0][0]: 1.0 with 18 steps gives the last step,
    // 17.
    EXPECT_EQ (port.stepIndex(), 17);

    port.setFirst (StepRule::valueOf (5, 18));
    EXPECT_EQ (port.stepIndex(), 5);
    EXPECT_EQ (port.getValue(), -1.0f) << "the value field plays no part in the step";
}
