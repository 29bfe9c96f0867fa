/*
 * Tests how a Wave rebuilds one WaveUnit of an AudioNode's ports in two steps, comparing shape,
 * levels, tables and display copy with ReferenceWave's plain formulas after each step. The first
 * rebuild writes the shape, the levels and the tables from earlyTables on. The second writes the
 * tables below earlyTables and the display copy, and sends one waveRebuilt action. The tests
 * follow the order the Wave needs: change points, call markDirty, then rebuild twice. A change
 * made while the second step is pending is picked up only after that step finishes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"
#include "engine/wave/Wave.h"
#include "support/RecordingResponder.h"
#include "support/ReferenceWave.h"
#include "support/WavePoints.h"

using namespace zb;
using zb::test::ReferenceWave;
using zb::test::setPoint;

namespace
{

// What the plain formulas make of a unit's points.
struct Expected
{
    // Sized like the unit's ports, so a comparison can span a whole port.
    std::vector<float> shape = std::vector<float> (WaveUnit::shapeSize);
    std::vector<float> levels = std::vector<float> (WaveUnit::levelsSize);
    std::vector<float> tables = std::vector<float> (WaveUnit::tablesSize);

    // Runs the reference chain in the Wave's order: periodic control points, shape, levels,
    // tables. Each stage reads the previous stage's output.
    explicit Expected (const WaveUnit& unit)
    {
        int x[ReferenceWave::maxControlPoints];
        float y[ReferenceWave::maxControlPoints];
        // Returns how many entries of x and y are in use; the arrays are sized for the reference's
        // maximum.
        const int count = ReferenceWave::buildControlPoints (unit, true, x, y);
        ReferenceWave::renderShape (x, y, count, shape.data(), WaveUnit::shapeSize);
        ReferenceWave::buildLevels (shape.data(), levels.data());
        ReferenceWave::buildTables (levels.data(), tables.data());
    }
};

// Compares raw bytes of channel 0 over [from, to), so -0 against 0 or differing NaN bits count as
// a mismatch.
template <int frames>
bool holds (const PortBase<1, frames>& port, const std::vector<float>& values, int from = 0, int to = frames)
{
    return std::memcmp (port.channelData[0] + from, values.data() + from, sizeof (float) * (size_t) (to - from)) == 0;
}

// The first step builds the tables of levels 2..11, from this entry on; the
// second those of levels 0 and 1 below it.
const int earlyTables = AudioMath().levelTableOffset[Wave::firstEarlyLevel];

class WaveTest : public ::testing::Test
{
protected:
    WaveTest()
    {
        // Subscribing before any Wave exists means every waveRebuilt from construction on is
        // logged.
        root.dispatcher->subscribe (&responder, EventType::action, ActionId::waveRebuilt);
    }

    int rebuiltEvents() const
    {
        // Other deliveries in the log are ignored, so the count is just the editor notifications.
        return (int) std::count_if (log.begin(), log.end(), [] (const test::Delivery& d) {
            return d.type == EventType::action && d.id == ActionId::waveRebuilt;
        });
    }

    // The display copy must equal the first displayLength level entries, which are level 0, each
    // the mean of four shape samples.
    bool displayHoldsLevel0 (const Wave& wave, const std::vector<float>& levels) const
    {
        for (int i = 0; i < Wave::displayLength; ++i)
            if (wave.displaySample (i) != levels[(size_t) i])
                return false;

        return true;
    }

    AudioNode root;
    WaveUnit& unit = root.ports->waveUnits[2];
    test::DeliveryLog log;
    test::RecordingResponder responder { "editor", log };
};

} // namespace

TEST_F (WaveTest, ANewWaveRendersItsPointsOverTheFirstTwoRebuilds)
{
    setPoint (unit, 0, 0, 1.0f, 1);
    setPoint (unit, 5, 3000, 0.2f, 3);
    setPoint (unit, 9, 6000, 0.7f, 2);
    const Expected expected (unit);

    // Construction only marks the wave dirty at state 0; nothing is rendered until rebuild runs.
    Wave wave (&root, unit, true);
    EXPECT_TRUE (wave.isDirty());
    EXPECT_EQ (wave.getRebuildState(), 0);
    EXPECT_TRUE (unit.shape.isWritten());
    EXPECT_TRUE (unit.levels.isWritten());
    EXPECT_TRUE (unit.tables.isWritten());
    EXPECT_EQ (wave.displaySize(), 8192);

    wave.rebuild();
    EXPECT_FALSE (wave.isDirty());
    EXPECT_EQ (wave.getRebuildState(), 1);
    EXPECT_TRUE (holds (unit.shape, expected.shape));
    EXPECT_TRUE (holds (unit.levels, expected.levels));
    // Level 0 and 1 tables are not built in the first step, so they keep their initial zeros.
    EXPECT_TRUE (std::all_of (unit.tables.channelData[0], unit.tables.channelData[0] + earlyTables,
                              [] (float v) { return v == 0.0f; }));
    EXPECT_TRUE (holds (unit.tables, expected.tables, earlyTables));
    // The display copy is filled only in the second step.
    EXPECT_EQ (wave.displaySample (0), 0.0f);
    EXPECT_EQ (rebuiltEvents(), 0);

    wave.rebuild();
    EXPECT_EQ (wave.getRebuildState(), 0);
    EXPECT_TRUE (holds (unit.levels, expected.levels));
    EXPECT_TRUE (holds (unit.tables, expected.tables));
    EXPECT_TRUE (displayHoldsLevel0 (wave, expected.levels));
    // The one notification comes when the build completes, not when it starts.
    EXPECT_EQ (rebuiltEvents(), 1);

    // With nothing dirty, a rebuild does nothing and sends no further event.
    wave.rebuild();
    EXPECT_EQ (rebuiltEvents(), 1);
    EXPECT_EQ (wave.getRebuildState(), 0);
}

TEST_F (WaveTest, AChangeReachesTheShapeAtOnceAndTheTablesAndEditorOneBlockLater)
{
    setPoint (unit, 0, 0, 1.0f, 1);
    setPoint (unit, 1, 4096, 0.0f, 1);
    const Expected before (unit);

    Wave wave (&root, unit, true);
    wave.rebuild();
    wave.rebuild();
    // Kept to check later that the display buffer is reused rather than replaced.
    float* display = wave.displaySamples();
    // Cleared so only events caused by the change below are counted.
    log.clear();

    // Type 3 turns the second point into a corner, so the new shape differs from the old.
    setPoint (unit, 1, 4096, 0.0f, 3);
    const Expected after (unit);
    wave.markDirty();

    // The first block renders the shape and the coarse levels' tables; the
    // finest levels' tables and the display copy are still the old ones.
    wave.rebuild();
    EXPECT_TRUE (holds (unit.shape, after.shape));
    EXPECT_TRUE (holds (unit.tables, before.tables, 0, earlyTables));
    EXPECT_TRUE (holds (unit.tables, after.tables, earlyTables));
    EXPECT_TRUE (displayHoldsLevel0 (wave, before.levels));
    EXPECT_EQ (rebuiltEvents(), 0);

    wave.rebuild();
    EXPECT_TRUE (holds (unit.levels, after.levels));
    EXPECT_TRUE (holds (unit.tables, after.tables));
    EXPECT_TRUE (displayHoldsLevel0 (wave, after.levels));
    EXPECT_EQ (wave.displaySamples(), display);
    EXPECT_EQ (rebuiltEvents(), 1);

    wave.rebuild();
    wave.rebuild();
    EXPECT_EQ (rebuiltEvents(), 1);
}

TEST_F (WaveTest, AChangeWhileTheTablesArePendingFollowsAfterThem)
{
    setPoint (unit, 0, 100, 0.9f, 2);
    setPoint (unit, 1, 5000, 0.1f, 1);
    const Expected first (unit);

    Wave wave (&root, unit, true);
    // Only the first step has run, so the second is still pending when the points change.
    wave.rebuild();

    setPoint (unit, 2, 7000, 0.5f, 3);
    const Expected second (unit);
    wave.markDirty();

    // The pending step finishes the shape already rendered.
    wave.rebuild();
    EXPECT_TRUE (holds (unit.tables, first.tables));
    EXPECT_TRUE (holds (unit.shape, first.shape));
    EXPECT_EQ (rebuiltEvents(), 1);
    // The dirty mark survives the pending step, so the next rebuild starts again from the new
    // points.
    EXPECT_TRUE (wave.isDirty());

    wave.rebuild();
    EXPECT_TRUE (holds (unit.shape, second.shape));
    EXPECT_TRUE (holds (unit.tables, first.tables, 0, earlyTables));
    EXPECT_EQ (rebuiltEvents(), 1);

    wave.rebuild();
    EXPECT_TRUE (holds (unit.tables, second.tables));
    // One event per completed build: the first shape's and now the second's.
    EXPECT_EQ (rebuiltEvents(), 2);
}

TEST_F (WaveTest, RemovingEveryPointLeavesZerosEverywhere)
{
    setPoint (unit, 3, 2000, 0.9f, 1);
    setPoint (unit, 4, 2500, 0.1f, 3);

    Wave wave (&root, unit, true);
    wave.rebuild();
    wave.rebuild();
    // Entry 100 lies in level 0's table, written in the second step; a nonzero value here makes
    // the zero checks after clearing meaningful.
    ASSERT_NE (unit.tables.channelData[0][100], 0.0f);

    test::clearPoints (unit);
    wave.markDirty();
    wave.rebuild();
    wave.rebuild();

    auto allZero = [] (const float* data, int count) {
        return std::all_of (data, data + count, [] (float v) { return v == 0.0f; });
    };
    EXPECT_TRUE (allZero (unit.shape.channelData[0], WaveUnit::shapeSize));
    EXPECT_TRUE (allZero (unit.levels.channelData[0], WaveUnit::levelsSize));
    EXPECT_TRUE (allZero (unit.tables.channelData[0], WaveUnit::tablesSize));
    EXPECT_TRUE (allZero (wave.displaySamples(), Wave::displayLength));
}

TEST_F (WaveTest, ARebuiltWaveMatchesThePlainFormulasBitForBit)
{
    std::mt19937 random (5);
    Wave wave (&root, unit, true);

    // One Wave across all rounds, so each build starts from the previous round's ports.
    for (int round = 0; round < 15; ++round)
    {
        SCOPED_TRACE (round);
        test::setRandomPoints (unit, random, round);
        const Expected expected (unit);

        wave.markDirty();
        wave.rebuild();
        wave.rebuild();

        ASSERT_TRUE (holds (unit.shape, expected.shape));
        ASSERT_TRUE (holds (unit.levels, expected.levels));
        ASSERT_TRUE (holds (unit.tables, expected.tables));
    }

    // The all-at-once build gives the same as the two steps.
    std::fill (unit.tables.channelData[0], unit.tables.channelData[0] + WaveUnit::tablesSize, 2.0f);
    wave.buildTables();
    EXPECT_TRUE (holds (unit.tables, Expected (unit).tables));
}
