#pragma once

#include <immintrin.h>

#include "engine/math/AudioMath.h"
#include "engine/ports/AudioNode.h"
#include "engine/ports/Port.h"

namespace zb
{

// The pan stage: turns the oscillator's value (-1 fully right .. +1 fully
// left) and the smoothed "Mix" into a gain per channel, with an equal-power
// law at full "Mix" and the dry signal at none, and applies them.
//
// Samples are worked four at a time (SSE2, which every x86-64 processor
// has); a piece's tail goes through the same instructions with one live
// lane, so every sample gets the same single-precision result wherever it
// falls, and a piece can be panned as the oscillator's values come (Piece)
// with the same result as in one go. Where the processor has AVX, a piece
// panned as it comes is worked eight at a time: each lane is the same IEEE
// operation, so the bits are the same, and the square roots, which bound the
// loop, cost per instruction what four did.
//
// Threads: audio thread only.
class TolvaneModulation : public AudioNode
{
public:
    // Four samples per instruction everywhere, or eight with AVX.
    enum class Kernel
    {
        sse2,
        avx
    };

    TolvaneModulation (AudioNode* parentNode, Port<1, 512, 0>& lfo, Port<1, 512, 0>& mix);
    ~TolvaneModulation() override = default;

    // Decided once when the library loads.
    static Kernel fastestKernel() noexcept { return processorHasAvx ? Kernel::avx : Kernel::sse2; }
    static bool isAvailable (Kernel kernel) noexcept { return kernel == Kernel::sse2 || processorHasAvx; }

    // Pans a piece of the caller's stereo buffer in place with the values the
    // oscillator has written to its port.
    void applyPan (float* left, float* right, int numSamples) noexcept;

    // One piece panned in place as the oscillator's values come in (see
    // Osc::renderLooped); the "Mix" port is read when it is built.
    class Piece
    {
    public:
        Piece (const TolvaneModulation& stage, float* leftChannel, float* rightChannel) noexcept
            : mix (stage.mixSmoothed->channelData[0]),
              mixPerSample (stage.mixSmoothed->isWritten()),
              mixConstant (_mm_set1_ps (stage.mixSmoothed->first())),
              left (leftChannel),
              right (rightChannel)
        {
        }

        // Samples i .. i + 3, with the oscillator's values for them.
        inline void four (int i, __m128 lfoValues) const noexcept
        {
            __m128 gainL, gainR;
            gains (lfoValues, mixPerSample ? _mm_loadu_ps (mix + i) : mixConstant, gainL, gainR);
            _mm_storeu_ps (left + i, _mm_mul_ps (gainL, _mm_loadu_ps (left + i)));
            _mm_storeu_ps (right + i, _mm_mul_ps (gainR, _mm_loadu_ps (right + i)));
        }

        // Samples i .. i + 7, with the oscillator's values for them; only
        // where the processor has AVX.
        __attribute__ ((target ("avx")))
        inline void eight (int i, __m256 lfoValues) const noexcept
        {
            const __m256 mixValues = mixPerSample ? _mm256_loadu_ps (mix + i)
                                                  : _mm256_set_m128 (mixConstant, mixConstant);
            __m256 gainL, gainR;
            gains (lfoValues, mixValues, gainL, gainR);
            _mm256_storeu_ps (left + i, _mm256_mul_ps (gainL, _mm256_loadu_ps (left + i)));
            _mm256_storeu_ps (right + i, _mm256_mul_ps (gainR, _mm256_loadu_ps (right + i)));
        }

        // Sample i alone.
        inline void one (int i, float lfoValue) const noexcept
        {
            __m128 gainL, gainR;
            gains (_mm_set_ss (lfoValue), mixPerSample ? _mm_load_ss (mix + i) : mixConstant, gainL, gainR);
            _mm_store_ss (left + i, _mm_mul_ss (gainL, _mm_load_ss (left + i)));
            _mm_store_ss (right + i, _mm_mul_ss (gainR, _mm_load_ss (right + i)));
        }

        static inline void gains (__m128 lfoValue, __m128 mixValue, __m128& gainL, __m128& gainR) noexcept
        {
            const __m128 half = _mm_set1_ps (0.5f);
            const __m128 one = _mm_set1_ps (1.0f);
            const __m128 root2 = _mm_set1_ps (sqrtTwo);

            // min before max: an oscillator value that is not a number comes
            // out as 1 (hard left) instead of reaching the square roots.
            const __m128 x = _mm_max_ps (_mm_min_ps (_mm_add_ps (_mm_mul_ps (lfoValue, half), half), one), _mm_setzero_ps());
            gainL = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (_mm_mul_ps (_mm_sqrt_ps (x), root2), one), mixValue), one);
            gainR = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (_mm_mul_ps (_mm_sqrt_ps (_mm_sub_ps (one, x)), root2), one), mixValue), one);
        }

        // The same operations in the same order on eight lanes.
        __attribute__ ((target ("avx")))
        static inline void gains (__m256 lfoValue, __m256 mixValue, __m256& gainL, __m256& gainR) noexcept
        {
            const __m256 half = _mm256_set1_ps (0.5f);
            const __m256 one = _mm256_set1_ps (1.0f);
            const __m256 root2 = _mm256_set1_ps (sqrtTwo);

            const __m256 x = _mm256_max_ps (_mm256_min_ps (_mm256_add_ps (_mm256_mul_ps (lfoValue, half), half), one), _mm256_setzero_ps());
            gainL = _mm256_add_ps (_mm256_mul_ps (_mm256_sub_ps (_mm256_mul_ps (_mm256_sqrt_ps (x), root2), one), mixValue), one);
            gainR = _mm256_add_ps (_mm256_mul_ps (_mm256_sub_ps (_mm256_mul_ps (_mm256_sqrt_ps (_mm256_sub_ps (one, x)), root2), one), mixValue), one);
        }

    private:
        const float* const mix;
        const bool mixPerSample;
        const __m128 mixConstant;
        float* const left;
        float* const right;
    };

private:
    static const bool processorHasAvx;

    Port<1, 512, 0>* const lfoInput;
    Port<1, 512, 0>* const mixSmoothed;
};

} // namespace zb
