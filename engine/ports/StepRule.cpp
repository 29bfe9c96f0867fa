#include "engine/ports/StepRule.h"

#include <cmath>

namespace zb
{

int StepRule::stepOf (float value, int steps) noexcept
{
    if (steps <= 0)
        return 0;

    // Converting NaN or a huge float to int is undefined: decide before converting.
    if (! std::isfinite (value))
        value = 0.0f;

    const float scaled = (value + tolerance) * (float) steps;

    if (scaled >= (float) steps)
        return steps - 1;

    if (scaled < 1.0f)
        return 0;

    return (int) scaled;
}

float StepRule::valueOf (int step, int steps) noexcept
{
    // Step 0 reads 0 before the last step reads 1, also where they are the
    // same step: "Midi In" has a single step on a machine without MIDI
    // devices, and a stored 1.0 would open the last device of the machine the
    // program is loaded on next.
    if (steps <= 0 || step <= 0)
        return 0.0f;

    if (step >= steps - 1)
        return 1.0f;

    return (float) step / (float) steps;
}

} // namespace zb
