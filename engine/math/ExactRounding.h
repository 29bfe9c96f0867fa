#pragma once

#include <cmath>

namespace zb
{

// std::trunc and std::floor for doubles, equal to them to the bit (signed
// zeros, infinities and NaN included), inline and without the library call
// they take on the generic x86-64 target, which has no rounding instruction.
// The oscillator takes a fraction of its phase for every piece, on the way
// from the host's position to its first value.
struct ExactRounding
{
    // From 2^52 on every double is a whole number.
    static constexpr double firstWholeOnly = 4503599627370496.0;

    static double trunc (double x) noexcept
    {
        if (! (std::abs (x) < firstWholeOnly))
            return x;

        return std::copysign ((double) (long long) x, x);
    }

    static double floor (double x) noexcept
    {
        const double t = trunc (x);
        return t > x ? t - 1.0 : t;
    }

    // trunc in one instruction, a third of the wait of the conversions
    // above, for code that runs only where the processor has AVX (SSE4.1's
    // rounding toward zero, VEX-encoded; written out so that it can sit
    // inside code compiled for the generic target). The same bits.
    static double truncOnAvx (double x) noexcept
    {
        double result;
        asm ("vroundsd $11, %1, %1, %0" : "=x" (result) : "x" (x));
        return result;
    }

    // floor likewise (rounding down).
    static double floorOnAvx (double x) noexcept
    {
        double result;
        asm ("vroundsd $9, %1, %1, %0" : "=x" (result) : "x" (x));
        return result;
    }
};

} // namespace zb
