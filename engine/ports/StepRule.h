#pragma once

namespace zb
{

// How a normalised value 0..1 maps to one of N discrete steps and back. Every
// reader and writer of a stepped parameter goes through here, so a stored
// value always selects the same item.
class StepRule
{
public:
    // min(trunc((value + 0.00001) * steps), steps - 1), in single precision.
    // The tolerance lifts a value just below k / steps to step k. A value that
    // is not finite or lies below 0 selects step 0; steps <= 0 (a continuous
    // value) gives 0.
    static int stepOf (float value, int steps) noexcept;

    // step / steps, except that the last step is exactly 1.0. Step 0 is
    // always 0, even as the only step of a one-step parameter. Steps outside
    // 0..steps - 1 are clamped into it; steps <= 0 gives 0.
    static float valueOf (int step, int steps) noexcept;

    static constexpr float tolerance = 0.00001f;
};

} // namespace zb
