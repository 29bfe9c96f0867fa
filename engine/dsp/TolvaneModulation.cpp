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

TolvaneModulation::TolvaneModulation (AudioNode* parentNode, Port<2, 512, 0>& input, Port<1, 512, 0>& lfo,
                                      Port<1, 512, 0>& mix, Port<2, 512, 0>& output)
    : AudioNode (parentNode),
      audioInput (&input),
      lfoInput (&lfo),
      mixSmoothed (&mix),
      audioOutput (&output)
{
}

void TolvaneModulation::applyPan (int numSamples) noexcept
{
    applyPan (audioInput->channelData[0], audioInput->channelData[1],
              audioOutput->channelData[0], audioOutput->channelData[1], numSamples);
}

void TolvaneModulation::applyPan (const float* inL, const float* inR, float* outL, float* outR, int numSamples) noexcept
{
    numSamples = std::clamp (numSamples, 0, Port<1, 512, 0>::numFrames);

    const float* lfo = lfoInput->channelData[0];

    const bool mixPerSample = mixSmoothed->isWritten();
    const float* mix = mixSmoothed->channelData[0];
    const __m128 mixConstant = _mm_set1_ps (mixSmoothed->first());

    __m128 gainL, gainR;
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        Piece::gains (_mm_loadu_ps (lfo + i), mixPerSample ? _mm_loadu_ps (mix + i) : mixConstant, gainL, gainR);
        _mm_storeu_ps (outL + i, _mm_mul_ps (gainL, _mm_loadu_ps (inL + i)));
        _mm_storeu_ps (outR + i, _mm_mul_ps (gainR, _mm_loadu_ps (inR + i)));
    }

    for (; i < numSamples; ++i)
    {
        Piece::gains (_mm_load_ss (lfo + i), mixPerSample ? _mm_load_ss (mix + i) : mixConstant, gainL, gainR);
        _mm_store_ss (outL + i, _mm_mul_ss (gainL, _mm_load_ss (inL + i)));
        _mm_store_ss (outR + i, _mm_mul_ss (gainR, _mm_load_ss (inR + i)));
    }
}

} // namespace zb
