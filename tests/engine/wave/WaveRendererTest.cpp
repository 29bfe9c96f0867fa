#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/AudioMath.h"
#include "engine/wave/WaveRenderer.h"
#include "support/ReferenceWave.h"
#include "support/WavePoints.h"

using namespace zb;
using zb::test::ReferenceWave;
using zb::test::setPoint;

namespace
{

constexpr int shapeSize = WaveUnit::shapeSize;

struct ControlList
{
    int count = 0;
    int x[WaveRenderer::maxControlPoints] {};
    float y[WaveRenderer::maxControlPoints] {};
};

ControlList controlPointsOf (const WaveUnit& unit, bool periodic = true)
{
    ControlList list;
    list.count = WaveRenderer::buildControlPoints (unit, periodic, list.x, list.y);
    return list;
}

std::vector<float> shapeOf (const WaveUnit& unit)
{
    const auto list = controlPointsOf (unit);
    std::vector<float> shape (shapeSize, 0.0f);
    EXPECT_EQ (WaveRenderer::renderShape (list.x, list.y, list.count, shape.data(), shapeSize), shapeSize);
    return shape;
}

bool sameBits (const float* a, const float* b, int count)
{
    return std::memcmp (a, b, sizeof (float) * (size_t) count) == 0;
}

// A quiet NaN that no arithmetic produces: a slot still holding it was never written.
float sentinel()
{
    const std::uint32_t bits = 0x7fc0dead;
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

bool isSentinel (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return bits == 0x7fc0dead;
}

class WaveRendererTest : public ::testing::Test
{
protected:
    std::unique_ptr<WaveUnit> unit = std::make_unique<WaveUnit>();
    AudioMath math;
};

} // namespace

TEST_F (WaveRendererTest, NoUsedPointGivesAFlatCentreLine)
{
    setPoint (*unit, 4, 1000, 0.9f, 0);  // a free slot keeps its values but is not used

    const auto list = controlPointsOf (*unit);
    ASSERT_EQ (list.count, 6);
    const int xs[6] = { 0, 0, 0, 32768, 32768, 32768 };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (list.x[i], xs[i]);
        EXPECT_EQ (list.y[i], 0.0f);
    }

    const auto shape = shapeOf (*unit);
    EXPECT_TRUE (std::all_of (shape.begin(), shape.end(), [] (float v) { return v == 0.0f; }));
}

TEST_F (WaveRendererTest, FewerThanTwoDistinctPositionsGiveTheLowestSlotsValue)
{
    // y values whose arithmetic is exact in single precision, so the constant
    // comes out exactly: 2y - 1 of the point in the lowest used slot.
    struct Case { const char* what; int typeA; int typeB; int typeC; };
    const Case cases[] = {
        { "one point of type 1", 1, 0, 0 },
        { "one point of type 2", 2, 0, 0 },
        { "one point of type 3", 3, 0, 0 },
        { "types 1 and 2 at one position", 1, 2, 0 },
        { "types 2 and 1 at one position", 2, 1, 0 },
        { "three type-1 points at one position", 1, 1, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        test::clearPoints (*unit);
        setPoint (*unit, 7, 3000, 0.75f, c.typeA);
        setPoint (*unit, 9, 3000, 0.25f, c.typeB);
        setPoint (*unit, 30, 3000, 0.0f, c.typeC);

        const auto list = controlPointsOf (*unit);
        ASSERT_EQ (list.count, 6);
        EXPECT_EQ (list.x[0], 0);
        EXPECT_EQ (list.x[5], 32768);

        const auto shape = shapeOf (*unit);
        EXPECT_TRUE (std::all_of (shape.begin(), shape.end(), [] (float v) { return v == 0.5f; }));
    }
}

TEST_F (WaveRendererTest, EqualPositionsKeepSlotOrderAndTypesSetTheMultiplicity)
{
    setPoint (*unit, 12, 100, 1.0f, 2);   // later slot, same position
    setPoint (*unit, 3, 100, 0.0f, 1);
    setPoint (*unit, 20, 50, 0.5f, 3);

    const auto list = controlPointsOf (*unit, false);
    ASSERT_EQ (list.count, 6);  // 3 + 1 + 2, no wrap copies without `periodic`

    // Without `periodic` the position comes from the value: 50 / 8192 of 32,768 is 200.
    const int xs[6] = { 200, 200, 200, 400, 400, 400 };
    const float ys[6] = { 0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 1.0f };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (list.x[i], xs[i]) << "entry " << i;
        EXPECT_EQ (list.y[i], ys[i]) << "entry " << i;
    }
}

TEST_F (WaveRendererTest, TwoPositionsAreRepeatedAcrossThreePeriods)
{
    setPoint (*unit, 0, 4096, 0.0f, 1);
    setPoint (*unit, 1, 0, 1.0f, 1);

    const auto list = controlPointsOf (*unit);
    ASSERT_EQ (list.count, 8);
    const int xs[8] = { 16384 - 65536, -32768, 16384 - 32768, 0, 16384, 32768, 16384 + 32768, 65536 };
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (list.x[i], xs[i]);
        EXPECT_EQ (list.y[i], i % 2 == 0 ? -1.0f : 1.0f);
    }
}

TEST_F (WaveRendererTest, APeriodicListWrapsThreeEntriesEachWay)
{
    // Step 8191 is position 32,764; the period ends at 32,768.
    setPoint (*unit, 0, 8191, 1.0f, 1);
    setPoint (*unit, 1, 0, 0.0f, 1);
    setPoint (*unit, 2, 2048, 0.5f, 1);

    const auto list = controlPointsOf (*unit);
    ASSERT_EQ (list.count, 9);
    const int xs[9] = { 0 - 32768, 8192 - 32768, 32764 - 32768, 0, 8192, 32764, 32768, 8192 + 32768, 32764 + 32768 };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (list.x[i], xs[i]) << "entry " << i;
    EXPECT_EQ (list.y[2], 1.0f);
    EXPECT_EQ (list.y[6], -1.0f);
}

TEST_F (WaveRendererTest, SmoothPointsDoNotReachTheirValuesAndCornersDo)
{
    // Two points with y 1 and 0 (values +1 and -1) half a period apart: the
    // B-spline through the alternating list peaks at (-1 + 4 - 1) / 6 = +1/3
    // over the first point and dips to -1/3 over the second.
    setPoint (*unit, 0, 0, 1.0f, 1);
    setPoint (*unit, 1, 4096, 0.0f, 1);

    auto shape = shapeOf (*unit);
    EXPECT_NEAR (shape[0], 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR (shape[16384], -1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR (*std::max_element (shape.begin(), shape.end()), 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR (*std::min_element (shape.begin(), shape.end()), -1.0f / 3.0f, 1e-4f);

    // As corners they are reached exactly.
    setPoint (*unit, 0, 0, 1.0f, 3);
    setPoint (*unit, 1, 4096, 0.0f, 3);

    shape = shapeOf (*unit);
    EXPECT_EQ (*std::max_element (shape.begin(), shape.end()), 1.0f);
    EXPECT_EQ (*std::min_element (shape.begin(), shape.end()), -1.0f);
}

TEST_F (WaveRendererTest, ACornerAmongSmoothPointsIsPassedThroughWithStraightPieces)
{
    setPoint (*unit, 0, 0, 0.5f, 1);
    setPoint (*unit, 1, 2048, 0.5f, 1);
    setPoint (*unit, 2, 4096, 1.0f, 3);   // position 16,384, value +1
    setPoint (*unit, 3, 6144, 0.5f, 1);   // position 24,576, value 0

    const auto shape = shapeOf (*unit);

    // The corner's value is written at its position...
    const auto corner = std::find (shape.begin() + 16380, shape.begin() + 16390, 1.0f);
    ASSERT_NE (corner, shape.begin() + 16390);
    EXPECT_LE (std::abs ((int) (corner - shape.begin()) - 16384), 1);
    EXPECT_EQ (*std::max_element (shape.begin(), shape.end()), 1.0f);

    // ...and the next sixth of the way to the neighbour, 8,192 / 6 samples,
    // is a straight line: its second differences vanish.
    const int from = (int) (corner - shape.begin()) + 1;
    for (int i = from + 1; i < 16384 + 8192 / 6 - 1; ++i)
        EXPECT_NEAR (shape[i - 1] - 2.0f * shape[i] + shape[i + 1], 0.0f, 1e-6f) << "sample " << i;

    // The piece after it bends: not a straight line any more.
    const int bend = 16384 + 8192 / 6 + 2000;
    EXPECT_GT (std::abs (shape[bend - 500] - 2.0f * shape[bend] + shape[bend + 500]), 1e-3f);
}

// The renderer against the plain formulas on thousands of point sets that
// reach its corners: adjacent steps, step 8,191, corners only, repeated
// positions. The shape is rendered between two guard bands (and, under
// AddressSanitizer, inside its own allocation), so a write outside the
// period is caught; every sample of the period must be written.
TEST_F (WaveRendererTest, RandomPointSetsRenderEverySampleAndNothingOutside)
{
    constexpr int guard = 4096;
    std::vector<float> guarded (guard + shapeSize + guard);
    std::vector<float> expected (shapeSize);
    std::mt19937 random (20240611);

    for (int round = 0; round < 3000; ++round)
    {
        SCOPED_TRACE (round);
        test::setRandomPoints (*unit, random, round);

        ControlList mine;
        mine.count = WaveRenderer::buildControlPoints (*unit, true, mine.x, mine.y);
        ControlList plain;
        plain.count = ReferenceWave::buildControlPoints (*unit, true, plain.x, plain.y);

        ASSERT_EQ (mine.count, plain.count);
        ASSERT_LE (mine.count, WaveRenderer::maxControlPoints);
        ASSERT_TRUE (std::equal (mine.x, mine.x + mine.count, plain.x));
        ASSERT_TRUE (sameBits (mine.y, plain.y, mine.count));

        std::fill (guarded.begin(), guarded.end(), sentinel());
        const int written = WaveRenderer::renderShape (mine.x, mine.y, mine.count, guarded.data() + guard, shapeSize);
        ASSERT_EQ (written, shapeSize);

        ASSERT_TRUE (std::all_of (guarded.begin(), guarded.begin() + guard, isSentinel));
        ASSERT_TRUE (std::all_of (guarded.end() - guard, guarded.end(), isSentinel));
        ASSERT_TRUE (std::none_of (guarded.begin() + guard, guarded.end() - guard, isSentinel));

        auto exact = std::make_unique<float[]> (shapeSize);
        ASSERT_EQ (WaveRenderer::renderShape (mine.x, mine.y, mine.count, exact.get(), shapeSize), shapeSize);

        ReferenceWave::renderShape (plain.x, plain.y, plain.count, expected.data(), shapeSize);
        ASSERT_TRUE (sameBits (guarded.data() + guard, expected.data(), shapeSize));
        ASSERT_TRUE (sameBits (exact.get(), expected.data(), shapeSize));
    }
}

TEST_F (WaveRendererTest, ACornerRightBeforeItsNeighbourStaysInsideAShortBuffer)
{
    // A type-3 point one step before the next: its straight piece is shorter
    // than a sample. Rendered into buffers that end early, at every length,
    // nothing may be written at or past the end.
    setPoint (*unit, 0, 8190, 1.0f, 3);
    setPoint (*unit, 1, 8191, 0.0f, 3);
    setPoint (*unit, 2, 0, 0.5f, 3);
    setPoint (*unit, 3, 1, 0.25f, 3);

    const auto list = controlPointsOf (*unit);
    std::vector<float> full (shapeSize);
    ReferenceWave::renderShape (list.x, list.y, list.count, full.data(), shapeSize);

    for (const int length : { 1, 2, 3, 4, 5, 100, 32763, 32764, 32765, 32767 })
    {
        auto exact = std::make_unique<float[]> ((size_t) length);
        EXPECT_EQ (WaveRenderer::renderShape (list.x, list.y, list.count, exact.get(), length), length);
        EXPECT_TRUE (sameBits (exact.get(), full.data(), length)) << "length " << length;
    }
}

TEST_F (WaveRendererTest, LevelsArePairwiseMeansDownFromTheShape)
{
    std::mt19937 random (7);
    test::setRandomPoints (*unit, random, 0);
    const auto shape = shapeOf (*unit);

    std::vector<float> levels (WaveUnit::levelsSize);
    WaveRenderer::buildLevels (shape.data(), levels.data(), math);

    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ (levels[(size_t) i], (shape[4 * i] + shape[4 * i + 1] + shape[4 * i + 2] + shape[4 * i + 3]) * 0.25f);

    for (int level = 1; level < AudioMath::numLevels; ++level)
    {
        const float* above = levels.data() + math.levelOffset[level - 1];
        const float* here = levels.data() + math.levelOffset[level];

        for (int i = 0; i < math.levelSize[level]; ++i)
            ASSERT_EQ (here[i], 0.5f * (above[2 * i] + above[2 * i + 1])) << "level " << level << " sample " << i;
    }

    EXPECT_EQ (math.levelOffset[11] + math.levelSize[11], WaveUnit::levelsSize);
}

TEST_F (WaveRendererTest, TablesInterpolateEachLevelAroundThePeriod)
{
    // Level 11 has four samples; give it 1, 0, 0, 0. The Catmull-Rom midpoint
    // of an interval is (-p0 + 9 p1 + 9 p2 - p3) / 16, which makes entry 16 of
    // interval 0 (neighbours L[3], L[0], L[1], L[2]) 9/16, of interval 3
    // (L[2], L[3], L[0], L[1]) also 9/16, and of interval 2 (L[1], L[2], L[3],
    // L[0]) -1/16.
    std::vector<float> levels (WaveUnit::levelsSize, 0.0f);
    float* top = levels.data() + math.levelOffset[11];
    top[0] = 1.0f;

    std::vector<float> tables (WaveUnit::tablesSize, 1.0f);

    for (const auto kernel : { WaveRenderer::TableKernel::plain, WaveRenderer::TableKernel::sse2,
                               WaveRenderer::TableKernel::avx2 })
    {
        if (! WaveRenderer::isAvailable (kernel))
            continue;

        SCOPED_TRACE ((int) kernel);
        WaveRenderer::buildTables (levels.data(), tables.data(), math, kernel);
        const float* table = tables.data() + math.levelTableOffset[11];

        EXPECT_EQ (table[32 * 0 + 16], 0.5625f);
        EXPECT_EQ (table[32 * 3 + 16], 0.5625f);
        EXPECT_EQ (table[32 * 2 + 16], -0.0625f);
        EXPECT_EQ (table[32 * 1 + 16], -0.0625f);

        // Every entry 32j is the level's sample j, and the zero levels give zero tables.
        for (int level = 0; level < AudioMath::numLevels; ++level)
        {
            const float* samples = levels.data() + math.levelOffset[level];
            const float* entries = tables.data() + math.levelTableOffset[level];

            for (int j = 0; j < math.levelSize[level]; ++j)
                ASSERT_EQ (entries[32 * j], samples[j]);
        }

        EXPECT_TRUE (std::all_of (tables.begin(), tables.begin() + math.levelTableOffset[11],
                                  [] (float v) { return v == 0.0f; }));
    }
}

TEST_F (WaveRendererTest, EveryTableKernelMatchesThePlainFormulasBitForBit)
{
    std::mt19937 random (99);
    std::vector<float> levels (WaveUnit::levelsSize);
    std::vector<float> expected (WaveUnit::tablesSize), tables (WaveUnit::tablesSize);

    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE (round);

        if (round < 4)
        {
            test::setRandomPoints (*unit, random, round);
            const auto shape = shapeOf (*unit);
            WaveRenderer::buildLevels (shape.data(), levels.data(), math);
        }
        else
        {
            // Arbitrary floats and signed zeros: -p0 must flip the sign of a zero as the plain code does.
            const float specials[] = { 0.0f, -0.0f, 1.0f, -1.0f, 1e-30f, -3.5e-8f };
            for (auto& v : levels)
                v = round == 4 ? std::uniform_real_distribution<float> (-1.0f, 1.0f) (random)
                               : specials[random() % 6];
        }

        ReferenceWave::buildTables (levels.data(), expected.data());

        for (const auto kernel : { WaveRenderer::TableKernel::plain, WaveRenderer::TableKernel::sse2,
                                   WaveRenderer::TableKernel::avx2 })
        {
            if (! WaveRenderer::isAvailable (kernel))
                continue;

            std::fill (tables.begin(), tables.end(), sentinel());
            WaveRenderer::buildTables (levels.data(), tables.data(), math, kernel);
            EXPECT_TRUE (sameBits (tables.data(), expected.data(), WaveUnit::tablesSize)) << "kernel " << (int) kernel;
        }
    }
}
