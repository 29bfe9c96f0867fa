#include "engine/wave/WaveRenderer.h"

#include <algorithm>

#include "engine/math/AudioMath.h"

// The vector kernels need the compiler's vector types and its processor check.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
 #define ZB_WAVE_VECTORS 1
 #include <immintrin.h>
#else
 #define ZB_WAVE_VECTORS 0
#endif

// The vector kernels must give the plain formulas' results bit for bit: they
// evaluate the plain code's own expressions, only IEEE multiply, add,
// subtract, divide and conversion in the same order, never a fused
// multiply-add (the build keeps -ffp-contract=off, and the AVX2 kernel is
// compiled without the FMA target).

namespace zb
{

namespace
{

constexpr int entriesPerSample = 32;
static_assert (WaveRenderer::numLevels == AudioMath::numLevels, "one level layout");

#if ZB_WAVE_VECTORS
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

// The templates below run on AVX registers only where they are flattened
// into avx2LevelTable, so those registers never cross a call: the warning
// about their calling convention without AVX does not apply (it comes where
// the templates are instantiated, at the end of the file).
#pragma GCC diagnostic ignored "-Wpsabi"

// The Catmull-Rom coefficients of one interval, on doubles or on vectors of
// them: every kernel evaluates these same expressions, operation for
// operation (-p0 flips the sign bit, as it does for a scalar, so a zero keeps
// its sign).
template <typename T>
struct Coefficients
{
    T a3, a2, a1, a0;
};

template <typename T>
inline Coefficients<T> coefficientsOf (T p0, T p1, T p2, T p3) noexcept
{
    return { (-p0 + 3.0 * p1 - 3.0 * p2 + p3) / 2.0,
             (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) / 2.0,
             (p2 - p0) / 2.0,
             p1 };
}

// The cubic at t, likewise.
template <typename T, typename C>
inline T cubicAt (const Coefficients<C>& c, T t) noexcept
{
    return ((c.a3 * t + c.a2) * t + c.a1) * t + c.a0;
}

// Interval j of a level of n samples, its neighbours taken around the period.
inline Coefficients<double> intervalCoefficients (const float* level, int n, int j) noexcept
{
    return coefficientsOf<double> (level[(j - 1 + n) % n], level[j], level[(j + 1) % n], level[(j + 2) % n]);
}

inline void plainEntries (const Coefficients<double>& c, float* out) noexcept
{
    for (int i = 0; i < entriesPerSample; ++i)
        out[i] = (float) cubicAt (c, i / 32.0);
}

void plainLevelTable (const float* level, int n, float* table) noexcept
{
    for (int j = 0; j < n; ++j)
        plainEntries (intervalCoefficients (level, n, j), table + entriesPerSample * j);
}

#if ZB_WAVE_VECTORS
alignas (32) const double tableSteps[entriesPerSample] = {
     0 / 32.0,  1 / 32.0,  2 / 32.0,  3 / 32.0,  4 / 32.0,  5 / 32.0,  6 / 32.0,  7 / 32.0,
     8 / 32.0,  9 / 32.0, 10 / 32.0, 11 / 32.0, 12 / 32.0, 13 / 32.0, 14 / 32.0, 15 / 32.0,
    16 / 32.0, 17 / 32.0, 18 / 32.0, 19 / 32.0, 20 / 32.0, 21 / 32.0, 22 / 32.0, 23 / 32.0,
    24 / 32.0, 25 / 32.0, 26 / 32.0, 27 / 32.0, 28 / 32.0, 29 / 32.0, 30 / 32.0, 31 / 32.0
};

// How a width loads, converts and stores: two doubles are one SSE2 register
// (the generic x86-64 target), four one AVX register, used only inside
// avx2LevelTable. The arithmetic between, coefficientsOf and cubicAt, runs
// on these registers as the compiler's vector types: the same expressions
// as the plain code, each lane its IEEE operation.
template <int lanes>
struct Lanes;

template <>
struct Lanes<2>
{
    using Doubles = __m128d;

    // Two consecutive floats as doubles, at any alignment.
    static Doubles load (const float* source) noexcept
    {
        return _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (source))));
    }

    static Doubles steps (int i) noexcept { return _mm_load_pd (tableSteps + i); }

    // Two registers of entries as floats, in one store.
    static void store (float* out, Doubles first, Doubles second) noexcept
    {
        _mm_storeu_ps (out, _mm_movelh_ps (_mm_cvtpd_ps (first), _mm_cvtpd_ps (second)));
    }
};

template <>
struct Lanes<4>
{
    using Doubles = __m256d;

    __attribute__ ((target ("avx2")))
    static Doubles load (const float* source) noexcept { return _mm256_cvtps_pd (_mm_loadu_ps (source)); }

    __attribute__ ((target ("avx2")))
    static Doubles steps (int i) noexcept { return _mm256_load_pd (tableSteps + i); }

    __attribute__ ((target ("avx2")))
    static void store (float* out, Doubles first, Doubles second) noexcept
    {
        _mm256_storeu_ps (out, _mm256_set_m128 (_mm256_cvtpd_ps (second), _mm256_cvtpd_ps (first)));
    }
};

// The vector kernel, written once for both widths: the 32 entries of one
// interval, 2 x lanes at a time,
template <int lanes>
void vectorEntries (const Coefficients<double>& c, float* out) noexcept
{
    using L = Lanes<lanes>;

    for (int i = 0; i < entriesPerSample; i += 2 * lanes)
        L::store (out + i, cubicAt (c, L::steps (i)), cubicAt (c, L::steps (i + lanes)));
}

// and the table of a level.
template <int lanes>
void vectorLevelTable (const float* level, int n, float* table) noexcept
{
    using L = Lanes<lanes>;
    int j = 1;

    // Intervals whose four neighbours lie inside the level, `lanes` at a time.
    for (; j + lanes - 1 + 2 < n; j += lanes)
    {
        const auto c = coefficientsOf (L::load (level + j - 1), L::load (level + j),
                                       L::load (level + j + 1), L::load (level + j + 2));

        for (int q = 0; q < lanes; ++q)
            vectorEntries<lanes> ({ c.a3[q], c.a2[q], c.a1[q], c.a0[q] }, table + entriesPerSample * (j + q));
    }

    // The intervals that wrap around the period (and any remainder).
    for (int k = 0; k < n; ++k)
    {
        if (k >= 1 && k < j)
            continue;

        vectorEntries<lanes> (intervalCoefficients (level, n, k), table + entriesPerSample * k);
    }
}

void sse2LevelTable (const float* level, int n, float* table) noexcept
{
    vectorLevelTable<2> (level, n, table);
}

// Four lanes where the processor has AVX2 (the instructions are AVX's, which
// every such processor runs), without FMA: a fused multiply-add would change
// the last bit. Flattened, so that the shared kernel is compiled for it in
// here, not called.
__attribute__ ((target ("avx2"), flatten))
void avx2LevelTable (const float* level, int n, float* table) noexcept
{
    vectorLevelTable<4> (level, n, table);
}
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
#if ZB_WAVE_VECTORS
    return hasAvx2 ? TableKernel::avx2 : TableKernel::sse2;
#else
    return TableKernel::plain;
#endif
}

bool WaveRenderer::isAvailable (TableKernel kernel) noexcept
{
    switch (kernel)
    {
        case TableKernel::plain: return true;
        case TableKernel::sse2:  return ZB_WAVE_VECTORS != 0;
        case TableKernel::avx2:  return hasAvx2;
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
#if ZB_WAVE_VECTORS
            case TableKernel::sse2:
                sse2LevelTable (samples, n, table);
                break;
            case TableKernel::avx2:
                avx2LevelTable (samples, n, table);
                break;
#endif
            default:
                plainLevelTable (samples, n, table);
                break;
        }
    }
}

} // namespace zb
