/*
 * Tests how WaveRebuildScheduler spreads wave rebuilds over audio blocks. The fixture gives ten
 * Waves on one AudioNode distinct points, hands their pointers to the scheduler, and logs each
 * waveRebuilt action. Each runBlock performs one step and returns the wave it served, or -1 when
 * nothing is pending. A wave needs two steps, shape then tables, and its event comes with the
 * second, so a wave set as priority is served first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/ports/AllPorts.h"
#include "engine/wave/Wave.h"
#include "engine/wave/WaveRebuildScheduler.h"
#include "support/RecordingResponder.h"
#include "support/WavePoints.h"

using namespace zb;

namespace
{

class WaveRebuildSchedulerTest : public ::testing::Test
{
protected:
    static constexpr int numWaves = 10;

    WaveRebuildSchedulerTest()
    {
        root.dispatcher->subscribe (&responder, EventType::action, ActionId::waveRebuilt);
        Wave* list[numWaves];

        for (int w = 0; w < numWaves; ++w)
        {
            // Point 0's x depends on the wave, so no two waves share a shape. The first test
            // expects all ten to be pending straight after construction.
            test::setPoint (root.ports->waveUnits[w], 0, 100 * w, 0.9f, 1);
            test::setPoint (root.ports->waveUnits[w], 1, 4000, 0.1f, 3);
            waves.push_back (std::make_unique<Wave> (&root, root.ports->waveUnits[w], true));
            list[w] = waves.back().get();
        }

        // The scheduler gets raw pointers, while ownership stays with the waves vector.
        scheduler.setWaves (list, numWaves);
    }

    // Runs blocks until nothing is pending; returns the wave each block served.
    std::vector<int> runUntilIdle (int limit = 100)
    {
        std::vector<int> served;
        // The limit stops the loop if work never runs out.
        while (scheduler.hasPendingWork() && (int) served.size() < limit)
            served.push_back (scheduler.runBlock());
        return served;
    }

    int events() const { return (int) log.size(); }

    AudioNode root;
    std::vector<std::unique_ptr<Wave>> waves;
    WaveRebuildScheduler scheduler;
    test::DeliveryLog log;
    test::RecordingResponder responder { "editor", log };
};

} // namespace

TEST_F (WaveRebuildSchedulerTest, AChangeOfEveryWaveServesTheUsedOneFirstThenTheOthersInTurn)
{
    scheduler.setPriorityWave (3);

    // Wave 3 comes first, then the rest in index order without it, two steps each: 20 blocks.
    const std::vector<int> expected { 3, 3, 0, 0, 1, 1, 2, 2, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9 };
    std::vector<int> served;
    std::vector<int> eventsAfter;

    while (scheduler.hasPendingWork())
    {
        served.push_back (scheduler.runBlock());
        eventsAfter.push_back (events());
    }

    EXPECT_EQ (served, expected);

    // Each wave's event comes with its second step and with no other.
    for (size_t block = 0; block < served.size(); ++block)
        EXPECT_EQ (eventsAfter[block], (int) (block + 1) / 2) << "block " << block;

    // With nothing pending, runBlock returns -1 and sends no extra event.
    EXPECT_EQ (scheduler.runBlock(), -1);
    EXPECT_EQ (events(), numWaves);
}

TEST_F (WaveRebuildSchedulerTest, ALoneChangeTakesTwoBlocksWhicheverWaveItIs)
{
    // Clears the work left from construction before marking a single wave.
    runUntilIdle();
    log.clear();

    for (const int changed : { 0, 6 })
    {
        SCOPED_TRACE (changed);
        waves[(size_t) changed]->markDirty();

        EXPECT_EQ (scheduler.runBlock(), changed);
        // State 1 means the shape is done and the tables are still pending.
        EXPECT_EQ (waves[(size_t) changed]->getRebuildState(), 1);
        EXPECT_EQ (events(), 0);

        EXPECT_EQ (scheduler.runBlock(), changed);
        EXPECT_EQ (events(), 1);
        EXPECT_FALSE (scheduler.hasPendingWork());
        log.clear();
    }
}

TEST_F (WaveRebuildSchedulerTest, AUsedWaveThatKeepsChangingDoesNotStarveTheOthers)
{
    scheduler.setPriorityWave (5);
    std::vector<int> served;

    for (int block = 0; block < 60; ++block)
    {
        waves[5]->markDirty();
        served.push_back (scheduler.runBlock());
    }

    // The used wave keeps two blocks of every three: shape, tables, then one for the others.
    for (int block = 0; block < 54; ++block)
        EXPECT_EQ (served[(size_t) block] == 5, block % 3 != 2) << "block " << block;

    for (int w = 0; w < numWaves; ++w)
    {
        if (w != 5)
        {
            EXPECT_FALSE (waves[(size_t) w]->hasPendingStep()) << "wave " << w;
        }
    }
}

TEST_F (WaveRebuildSchedulerTest, AWaveThatBecomesTheUsedOneFinishesItsTablesNext)
{
    scheduler.setPriorityWave (0);
    EXPECT_EQ (scheduler.runBlock(), 0);
    EXPECT_EQ (scheduler.runBlock(), 0);
    // Wave 1 is left halfway, with its shape done and its tables pending.
    EXPECT_EQ (scheduler.runBlock(), 1);   // wave 1's shape
    ASSERT_EQ (waves[1]->getRebuildState(), 1);

    scheduler.setPriorityWave (7);
    EXPECT_EQ (scheduler.runBlock(), 7);   // the new used wave's shape first...
    EXPECT_EQ (scheduler.runBlock(), 7);   // ...and its tables
    // Wave 1 resumes with its tables instead of starting over.
    EXPECT_EQ (scheduler.runBlock(), 1);   // then wave 1's tables, where it stopped

    scheduler.setPriorityWave (42);        // ignored
    // 42 is not a wave index, so the priority stays 7.
    EXPECT_EQ (scheduler.getPriorityWave(), 7);
}
