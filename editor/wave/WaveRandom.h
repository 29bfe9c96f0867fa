#pragma once

#include <cstdint>

namespace zb
{

// The random-waveform command's own generator: uniform integers 0..32767,
// the range its arithmetic was made for. The C library's rand gives up to
// 2^31 - 1 on this platform, and sharing it would also disturb, and be
// disturbed by, everything else in the host process.
//
// Threads: one owner, no sharing.
class WaveRandom
{
public:
    static constexpr int maxValue = 32767;

    explicit WaveRandom (std::uint32_t seed) noexcept : state (seed) {}

    // Seeded from the calendar time in seconds, as each new waveform editor is.
    static WaveRandom seededFromTime();

    // The next value, 0..maxValue: a 32-bit linear congruential step whose
    // high bits are taken, the low bits of such a generator being poor.
    int next() noexcept
    {
        state = state * 1103515245u + 12345u;
        return (int) ((state >> 16) & (std::uint32_t) maxValue);
    }

private:
    std::uint32_t state;
};

} // namespace zb
