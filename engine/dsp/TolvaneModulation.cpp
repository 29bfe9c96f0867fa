/*
 * Chooses the SIMD width once when the library loads, and pans a buffer with the values in the
 * oscillator's port, four lanes at a time and then the tail one sample at a time.
 */
#include "engine/dsp/TolvaneModulation.h"

#include <algorithm>

namespace zb
{

namespace
{
    bool detectAvx() noexcept
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx") != 0;
    }
}

// Decided once when the library loads, so the audio thread never hits a guarded static.
const bool TolvaneModulation::processorHasAvx = detectAvx();

TolvaneModulation::TolvaneModulation (AudioNode* parentNode, Port<1, 512, 0>& lfo, Port<1, 512, 0>& mix)
    : AudioNode (parentNode),
      lfoInput (&lfo),
      mixSmoothed (&mix)
{
}

void TolvaneModulation::applyPan (float* left, float* right, int numSamples) noexcept
{
    // Keeps the lfo reads inside the port. For example, 10 samples run as four at 0 and at 4, then
    // one at 8 and at 9.
    numSamples = std::clamp (numSamples, 0, Port<1, 512, 0>::numFrames);

    const float* lfo = lfoInput->channelData[0];
    const Piece piece (*this, left, right);
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
        piece.four (i, _mm_loadu_ps (lfo + i));

    for (; i < numSamples; ++i)
        piece.one (i, lfo[i]);
}

} // namespace zb
