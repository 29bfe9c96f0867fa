#include "engine/dsp/TolvaneModulation.h"

#include <algorithm>

#include <emmintrin.h>

#include "engine/math/AudioMath.h"

namespace zb
{

namespace
{
    // The gains of four samples at once. The tail of a piece goes through the
    // same instructions with one live lane, so every sample gets the same
    // single-precision result wherever it falls.
    struct PanLanes
    {
        __m128 half = _mm_set1_ps (0.5f);
        __m128 zero = _mm_setzero_ps();
        __m128 one = _mm_set1_ps (1.0f);
        __m128 root2 = _mm_set1_ps (sqrtTwo);

        void gains (__m128 lfo, __m128 mix, __m128& left, __m128& right) const noexcept
        {
            // min before max: an oscillator value that is not a number comes
            // out as 1 (hard left) instead of reaching the square roots.
            const __m128 x = _mm_max_ps (_mm_min_ps (_mm_add_ps (_mm_mul_ps (lfo, half), half), one), zero);
            left = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (_mm_mul_ps (_mm_sqrt_ps (x), root2), one), mix), one);
            right = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (_mm_mul_ps (_mm_sqrt_ps (_mm_sub_ps (one, x)), root2), one), mix), one);
        }
    };
}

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
    numSamples = std::clamp (numSamples, 0, Port<1, 512, 0>::numFrames);

    const float* lfo = lfoInput->channelData[0];
    const float* inL = audioInput->channelData[0];
    const float* inR = audioInput->channelData[1];
    float* outL = audioOutput->channelData[0];
    float* outR = audioOutput->channelData[1];

    const bool mixPerSample = mixSmoothed->isWritten();
    const float* mix = mixSmoothed->channelData[0];
    const __m128 mixConstant = _mm_set1_ps (mixSmoothed->first());

    const PanLanes lanes;
    __m128 gainL, gainR;
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        lanes.gains (_mm_loadu_ps (lfo + i), mixPerSample ? _mm_loadu_ps (mix + i) : mixConstant, gainL, gainR);
        _mm_storeu_ps (outL + i, _mm_mul_ps (gainL, _mm_loadu_ps (inL + i)));
        _mm_storeu_ps (outR + i, _mm_mul_ps (gainR, _mm_loadu_ps (inR + i)));
    }

    for (; i < numSamples; ++i)
    {
        lanes.gains (_mm_load_ss (lfo + i), mixPerSample ? _mm_load_ss (mix + i) : mixConstant, gainL, gainR);
        _mm_store_ss (outL + i, _mm_mul_ss (gainL, _mm_load_ss (inL + i)));
        _mm_store_ss (outR + i, _mm_mul_ss (gainR, _mm_load_ss (inR + i)));
    }
}

} // namespace zb
