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
    if (steps <= 0 || step <= 0)
        return 0.0f;

    if (step >= steps - 1)
        return 1.0f;

    return (float) step / (float) steps;
}

} // namespace zb
