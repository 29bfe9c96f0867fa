#include "engine/wave/WaveRenderer.h"

#include <algorithm>

#include "engine/math/AudioMath.h"

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
 #define ZB_WAVE_X86 1
 #include <immintrin.h>
#else
 #define ZB_WAVE_X86 0
#endif

// The vector kernels must give the plain formulas' results bit for bit: they
// use only IEEE multiply, add, subtract, divide and conversion, in the same
// order as the plain code, never a fused multiply-add (the build keeps
// -ffp-contract=off, and the AVX2 kernel is compiled without the FMA target).

namespace zb
{

namespace
{

constexpr int entriesPerSample = 32;
static_assert (WaveRenderer::numLevels == AudioMath::numLevels, "one level layout");

#if ZB_WAVE_X86 && (defined(__GNUC__) || defined(__clang__))
bool detectAvx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}

// Decided once when the library loads, so the audio thread never hits a guarded static.
const bool hasAvx2 = detectAvx2();
#else
const bool hasAvx2 = false;
#endif

// The Catmull-Rom coefficients of one interval, as the plain code computes them.
struct Coefficients
{
    double a3, a2, a1, a0;
};

inline Coefficients coefficientsOf (double p0, double p1, double p2, double p3) noexcept
{
    return { (-p0 + 3.0 * p1 - 3.0 * p2 + p3) / 2.0,
             (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) / 2.0,
             (p2 - p0) / 2.0,
             p1 };
}

// Interval j of a level of n samples, its neighbours taken around the period.
inline Coefficients intervalCoefficients (const float* level, int n, int j) noexcept
{
    return coefficientsOf (level[(j - 1 + n) % n], level[j], level[(j + 1) % n], level[(j + 2) % n]);
}

inline void plainEntries (const Coefficients& c, float* out) noexcept
{
    for (int i = 0; i < entriesPerSample; ++i)
    {
        const double t = i / 32.0;
        out[i] = (float) (((c.a3 * t + c.a2) * t + c.a1) * t + c.a0);
    }
}

void plainLevelTable (const float* level, int n, float* table) noexcept
{
    for (int j = 0; j < n; ++j)
        plainEntries (intervalCoefficients (level, n, j), table + entriesPerSample * j);
}

#if ZB_WAVE_X86
alignas (32) const double tableSteps[entriesPerSample] = {
     0 / 32.0,  1 / 32.0,  2 / 32.0,  3 / 32.0,  4 / 32.0,  5 / 32.0,  6 / 32.0,  7 / 32.0,
     8 / 32.0,  9 / 32.0, 10 / 32.0, 11 / 32.0, 12 / 32.0, 13 / 32.0, 14 / 32.0, 15 / 32.0,
    16 / 32.0, 17 / 32.0, 18 / 32.0, 19 / 32.0, 20 / 32.0, 21 / 32.0, 22 / 32.0, 23 / 32.0,
    24 / 32.0, 25 / 32.0, 26 / 32.0, 27 / 32.0, 28 / 32.0, 29 / 32.0, 30 / 32.0, 31 / 32.0
};

inline void sse2Entries (double a3s, double a2s, double a1s, double a0s, float* out) noexcept
{
    const __m128d a3 = _mm_set1_pd (a3s), a2 = _mm_set1_pd (a2s);
    const __m128d a1 = _mm_set1_pd (a1s), a0 = _mm_set1_pd (a0s);

    for (int i = 0; i < entriesPerSample; i += 4)
    {
        const __m128d t0 = _mm_load_pd (tableSteps + i);
        const __m128d t1 = _mm_load_pd (tableSteps + i + 2);
        __m128d v0 = _mm_add_pd (_mm_mul_pd (a3, t0), a2);
        __m128d v1 = _mm_add_pd (_mm_mul_pd (a3, t1), a2);
        v0 = _mm_add_pd (_mm_mul_pd (v0, t0), a1);
        v1 = _mm_add_pd (_mm_mul_pd (v1, t1), a1);
        v0 = _mm_add_pd (_mm_mul_pd (v0, t0), a0);
        v1 = _mm_add_pd (_mm_mul_pd (v1, t1), a0);
        _mm_storeu_ps (out + i, _mm_movelh_ps (_mm_cvtpd_ps (v0), _mm_cvtpd_ps (v1)));
    }
}

// Two consecutive floats, at any alignment.
inline __m128 loadTwo (const float* source) noexcept
{
    return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (source)));
}

// Two intervals' coefficients at once, the operations in the plain order.
// Negation flips the sign bit, as -p0 does, so a zero keeps its sign.
void sse2LevelTable (const float* level, int n, float* table) noexcept
{
    const __m128d signBit = _mm_set1_pd (-0.0);
    const __m128d two = _mm_set1_pd (2.0), three = _mm_set1_pd (3.0);
    const __m128d four = _mm_set1_pd (4.0), five = _mm_set1_pd (5.0);

    int j = 1;

    // Intervals whose four neighbours lie inside the level, two at a time.
    for (; j + 1 + 2 < n; j += 2)
    {
        const __m128d p0 = _mm_cvtps_pd (loadTwo (level + j - 1));
        const __m128d p1 = _mm_cvtps_pd (loadTwo (level + j));
        const __m128d p2 = _mm_cvtps_pd (loadTwo (level + j + 1));
        const __m128d p3 = _mm_cvtps_pd (loadTwo (level + j + 2));

        const __m128d a3 = _mm_div_pd (_mm_add_pd (_mm_sub_pd (_mm_add_pd (_mm_xor_pd (p0, signBit),
                                                                           _mm_mul_pd (three, p1)),
                                                               _mm_mul_pd (three, p2)),
                                                   p3),
                                       two);
        const __m128d a2 = _mm_div_pd (_mm_sub_pd (_mm_add_pd (_mm_sub_pd (_mm_mul_pd (two, p0),
                                                                           _mm_mul_pd (five, p1)),
                                                               _mm_mul_pd (four, p2)),
                                                   p3),
                                       two);
        const __m128d a1 = _mm_div_pd (_mm_sub_pd (p2, p0), two);

        alignas (16) double c3[2], c2[2], c1[2], c0[2];
        _mm_store_pd (c3, a3);
        _mm_store_pd (c2, a2);
        _mm_store_pd (c1, a1);
        _mm_store_pd (c0, p1);

        for (int q = 0; q < 2; ++q)
            sse2Entries (c3[q], c2[q], c1[q], c0[q], table + entriesPerSample * (j + q));
    }

    // The intervals that wrap around the period (and any remainder).
    for (int k = 0; k < n; ++k)
    {
        if (k >= 1 && k < j)
            continue;

        const auto c = intervalCoefficients (level, n, k);
        sse2Entries (c.a3, c.a2, c.a1, c.a0, table + entriesPerSample * k);
    }
}

 #if defined(__GNUC__) || defined(__clang__)
  #define ZB_WAVE_AVX2 1

__attribute__ ((target ("avx2")))
inline void avx2Entries (double a3s, double a2s, double a1s, double a0s, float* out) noexcept
{
    const __m256d a3 = _mm256_set1_pd (a3s), a2 = _mm256_set1_pd (a2s);
    const __m256d a1 = _mm256_set1_pd (a1s), a0 = _mm256_set1_pd (a0s);

    for (int i = 0; i < entriesPerSample; i += 8)
    {
        const __m256d t0 = _mm256_load_pd (tableSteps + i);
        const __m256d t1 = _mm256_load_pd (tableSteps + i + 4);
        __m256d v0 = _mm256_add_pd (_mm256_mul_pd (a3, t0), a2);
        __m256d v1 = _mm256_add_pd (_mm256_mul_pd (a3, t1), a2);
        v0 = _mm256_add_pd (_mm256_mul_pd (v0, t0), a1);
        v1 = _mm256_add_pd (_mm256_mul_pd (v1, t1), a1);
        v0 = _mm256_add_pd (_mm256_mul_pd (v0, t0), a0);
        v1 = _mm256_add_pd (_mm256_mul_pd (v1, t1), a0);
        _mm256_storeu_ps (out + i, _mm256_set_m128 (_mm256_cvtpd_ps (v1), _mm256_cvtpd_ps (v0)));
    }
}

__attribute__ ((target ("avx2")))
void avx2LevelTable (const float* level, int n, float* table) noexcept
{
    const __m256d signBit = _mm256_set1_pd (-0.0);
    const __m256d two = _mm256_set1_pd (2.0), three = _mm256_set1_pd (3.0);
    const __m256d four = _mm256_set1_pd (4.0), five = _mm256_set1_pd (5.0);

    int j = 1;

    // Intervals whose four neighbours lie inside the level, four at a time.
    for (; j + 3 + 2 < n; j += 4)
    {
        const __m256d p0 = _mm256_cvtps_pd (_mm_loadu_ps (level + j - 1));
        const __m256d p1 = _mm256_cvtps_pd (_mm_loadu_ps (level + j));
        const __m256d p2 = _mm256_cvtps_pd (_mm_loadu_ps (level + j + 1));
        const __m256d p3 = _mm256_cvtps_pd (_mm_loadu_ps (level + j + 2));

        const __m256d a3 = _mm256_div_pd (_mm256_add_pd (_mm256_sub_pd (_mm256_add_pd (_mm256_xor_pd (p0, signBit),
                                                                                        _mm256_mul_pd (three, p1)),
                                                                         _mm256_mul_pd (three, p2)),
                                                         p3),
                                          two);
        const __m256d a2 = _mm256_div_pd (_mm256_sub_pd (_mm256_add_pd (_mm256_sub_pd (_mm256_mul_pd (two, p0),
                                                                                        _mm256_mul_pd (five, p1)),
                                                                         _mm256_mul_pd (four, p2)),
                                                         p3),
                                          two);
        const __m256d a1 = _mm256_div_pd (_mm256_sub_pd (p2, p0), two);

        alignas (32) double c3[4], c2[4], c1[4], c0[4];
        _mm256_store_pd (c3, a3);
        _mm256_store_pd (c2, a2);
        _mm256_store_pd (c1, a1);
        _mm256_store_pd (c0, p1);

        for (int q = 0; q < 4; ++q)
            avx2Entries (c3[q], c2[q], c1[q], c0[q], table + entriesPerSample * (j + q));
    }

    for (int k = 0; k < n; ++k)
    {
        if (k >= 1 && k < j)
            continue;

        const auto c = intervalCoefficients (level, n, k);
        avx2Entries (c.a3, c.a2, c.a1, c.a0, table + entriesPerSample * k);
    }
}
 #endif
#endif

#ifndef ZB_WAVE_AVX2
 #define ZB_WAVE_AVX2 0
#endif

} // namespace

int WaveRenderer::buildControlPoints (const WaveUnit& unit, bool periodic,
                                      int* controlX, float* controlY) noexcept
{
    int count = 0;

    for (int slot = 0; slot < WaveUnit::numPoints; ++slot)
    {
        const auto& point = unit.points[slot];
        const int multiplicity = point.type.stepIndex();

        if (multiplicity <= 0)
            continue;

        const int x = periodic ? point.x.stepIndex() * samplesPerStep
                               : (int) (point.x.first() * (float) shapeSize);
        const float y = 2.0f * point.y.first() - 1.0f;

        // After every entry at the same position: equal positions keep slot order.
        int insertAt = count;
        while (insertAt > 0 && controlX[insertAt - 1] > x)
            --insertAt;

        for (int i = count - 1; i >= insertAt; --i)
        {
            controlX[i + multiplicity] = controlX[i];
            controlY[i + multiplicity] = controlY[i];
        }

        for (int i = insertAt; i < insertAt + multiplicity; ++i)
        {
            controlX[i] = x;
            controlY[i] = y;
        }

        count += multiplicity;
    }

    // Fewer than two distinct positions: a flat line through the period, at
    // the centre when no point is used, else at the first entry's value.
    if (count == 0 || count == 1
        || (count == 2 && controlX[0] == controlX[1])
        || (count == 3 && controlX[0] == controlX[2]))
    {
        const float y = count == 0 ? 0.0f : controlY[0];

        for (int i = 0; i < 6; ++i)
        {
            controlX[i] = i < 3 ? 0 : shapeSize;
            controlY[i] = y;
        }

        return 6;
    }

    if (count == 2)
    {
        const int x0 = controlX[0], x1 = controlX[1];
        const float y0 = controlY[0], y1 = controlY[1];
        const int xs[8] = { x1 - 2 * shapeSize, x0 - shapeSize, x1 - shapeSize, x0,
                            x1, x0 + shapeSize, x1 + shapeSize, x0 + 2 * shapeSize };

        for (int i = 0; i < 8; ++i)
        {
            controlX[i] = xs[i];
            controlY[i] = (i % 2 == 0) ? y1 : y0;
        }

        return 8;
    }

    if (! periodic)
        return count;

    // Three copies on either side, so the segments cover the whole period.
    for (int i = count - 1; i >= 0; --i)
    {
        controlX[i + 3] = controlX[i];
        controlY[i + 3] = controlY[i];
    }

    for (int i = 0; i < 3; ++i)
    {
        controlX[i] = controlX[count + i] - shapeSize;
        controlY[i] = controlY[count + i];
        controlX[count + 3 + i] = controlX[3 + i] + shapeSize;
        controlY[count + 3 + i] = controlY[3 + i];
    }

    return count + 6;
}

int WaveRenderer::renderShape (const int* controlX, const float* controlY, int count,
                               float* out, int length) noexcept
{
    int j = 0;
    float discard = 0.0f;

    for (int i = 0; i + 3 < count && j < length; ++i)
    {
        const int X0 = controlX[i], X1 = controlX[i + 1], X2 = controlX[i + 2], X3 = controlX[i + 3];
        const float Y0 = controlY[i], Y1 = controlY[i + 1], Y2 = controlY[i + 2], Y3 = controlY[i + 3];

        if (X3 == X0)
            continue;

        const int d1 = X1 - X0, d2 = X2 - X1, d3 = X3 - X2;

        if (d1 == 0 && d2 == 0 && Y0 == Y1 && Y1 == Y2)
        {
            // A corner: straight for a sixth of the way to the next control
            // point. The length stays fractional: for adjacent points it is
            // below one sample, and as an integer it would divide by zero.
            const float len = (float) (X3 - X0) / 6.0f;

            if (j == 0 && len <= (float) (-X0))
                continue;

            out[j++] = Y0;

            while (j < length)
            {
                const float s = (float) (j - X0) / len;

                if (! (s < 1.0f))
                    break;

                out[j++] = Y0 + s * (Y3 - Y0) / 6.0f;
            }

            continue;
        }

        // x(t) never decreases (the positions are sorted), so a segment that
        // ends three samples short of the write index writes nothing: the
        // float evaluation is off by far less than a sample. This skips the
        // wrap-around segments left of the period without stepping through them.
        if ((long long) X1 + 4LL * X2 + X3 <= 6LL * (j - 3))
            continue;

        const float xa3 = (float) (-X0 + 3 * X1 - 3 * X2 + X3) / 6.0f;
        const float xa2 = (float) (3 * X0 - 6 * X1 + 3 * X2) / 6.0f;
        const float xa1 = (float) (3 * X2 - 3 * X0) / 6.0f;
        const float xa0 = (float) (X0 + 4 * X1 + X2) / 6.0f;

        const float ya3 = (-Y0 + 3.0f * Y1 - 3.0f * Y2 + Y3) / 6.0f;
        const float ya2 = (3.0f * Y0 - 6.0f * Y1 + 3.0f * Y2) / 6.0f;
        const float ya1 = (3.0f * Y2 - 3.0f * Y0) / 6.0f;
        const float ya0 = (Y0 + 4.0f * Y1 + Y2) / 6.0f;

        // x moves at most one sample per step, so j can follow it.
        const float dt = 1.0f / (float) std::max (d1, std::max (d2, d3));

        for (float t = 0.0f; t <= 1.0f && j < length; t += dt)
        {
            const float x = ((xa3 * t + xa2) * t + xa1) * t + xa0;
            const float y = ((ya3 * t + ya2) * t + ya1) * t + ya0;
            const bool advance = (int) x >= j;

            // Every step stores, into `discard` when it writes nothing, so
            // the loop has no branch on whether it writes.
            *(advance ? out + j : &discard) = y;
            j += advance ? 1 : 0;
        }
    }

    return j;
}

void WaveRenderer::buildLevels (const float* shape, float* levels, const AudioMath& math) noexcept
{
    float* top = levels + math.levelOffset[0];

    for (int i = 0; i < math.levelSize[0]; ++i)
        top[i] = (shape[4 * i] + shape[4 * i + 1] + shape[4 * i + 2] + shape[4 * i + 3]) * 0.25f;

    for (int level = 1; level < AudioMath::numLevels; ++level)
    {
        const float* above = levels + math.levelOffset[level - 1];
        float* here = levels + math.levelOffset[level];

        for (int i = 0; i < math.levelSize[level]; ++i)
            here[i] = (above[2 * i] + above[2 * i + 1]) * 0.5f;
    }
}

WaveRenderer::TableKernel WaveRenderer::fastestTableKernel() noexcept
{
#if ZB_WAVE_X86
    return (ZB_WAVE_AVX2 && hasAvx2) ? TableKernel::avx2 : TableKernel::sse2;
#else
    return TableKernel::plain;
#endif
}

bool WaveRenderer::isAvailable (TableKernel kernel) noexcept
{
    switch (kernel)
    {
        case TableKernel::plain: return true;
        case TableKernel::sse2:  return ZB_WAVE_X86 != 0;
        case TableKernel::avx2:  return ZB_WAVE_AVX2 != 0 && hasAvx2;
    }

    return false;
}

void WaveRenderer::buildTables (const float* levels, float* tables, const AudioMath& math,
                                int firstLevel, int endLevel) noexcept
{
    buildTables (levels, tables, math, fastestTableKernel(), firstLevel, endLevel);
}

void WaveRenderer::buildTables (const float* levels, float* tables, const AudioMath& math,
                                TableKernel kernel, int firstLevel, int endLevel) noexcept
{
    if (! isAvailable (kernel))
        kernel = TableKernel::plain;

    for (int level = std::max (firstLevel, 0); level < std::min (endLevel, (int) AudioMath::numLevels); ++level)
    {
        const float* samples = levels + math.levelOffset[level];
        float* table = tables + math.levelTableOffset[level];
        const int n = math.levelSize[level];

        switch (kernel)
        {
#if ZB_WAVE_X86
            case TableKernel::sse2:
                sse2LevelTable (samples, n, table);
                break;
 #if ZB_WAVE_AVX2
            case TableKernel::avx2:
                avx2LevelTable (samples, n, table);
                break;
 #endif
#endif
            default:
                plainLevelTable (samples, n, table);
                break;
        }
    }
}

} // namespace zb
