#pragma once

#include <emmintrin.h>

namespace zb
{

// While it lives, the thread rounds to nearest, halves to even, whatever
// rounding mode the host left in MXCSR; at its end the host's mode is back.
// The oscillator holds one for each piece it reads from its level tables:
// the table position is rounded with the one conversion that follows MXCSR,
// which under the host's "toward zero" would truncate it, and only a held
// mode makes that conversion right. Reading MXCSR costs next to nothing and
// nearly every host leaves it at nearest, so the mode is written only where
// a host changed it.
//
// Threads: the mode is the calling thread's own.
class NearestRounding
{
public:
    NearestRounding() noexcept : hostMode (_mm_getcsr())
    {
        if ((hostMode & _MM_ROUND_MASK) != _MM_ROUND_NEAREST)
            _mm_setcsr ((hostMode & ~_MM_ROUND_MASK) | _MM_ROUND_NEAREST);
    }

    ~NearestRounding()
    {
        if ((hostMode & _MM_ROUND_MASK) != _MM_ROUND_NEAREST)
            _mm_setcsr (hostMode);
    }

    NearestRounding (const NearestRounding&) = delete;
    NearestRounding& operator= (const NearestRounding&) = delete;

    // The nearest whole number, halves to even, in one instruction; only
    // reachable through a held mode. NaN and values beyond the 64-bit range
    // give LLONG_MIN.
    long long roundToNearest (double x) const noexcept { return _mm_cvtsd_si64 (_mm_set_sd (x)); }

private:
    const unsigned int hostMode;
};

} // namespace zb
