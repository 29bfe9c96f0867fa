#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "engine/ports/AllPorts.h"
#include "engine/wave/Wave.h"
#include "support/ReferenceWave.h"
#include "support/WaveHostProcessor.h"
#include "support/WavePoints.h"

using namespace zb;

// A host thread edits the points and marks the wave dirty while the audio
// thread rebuilds it and the message thread reads the display copy. Besides
// staying free of data races (the ThreadSanitizer build runs this), the last
// edit must not be lost: once the edits stop, two more rebuilds give exactly
// the shape and tables of the final points.
TEST (WaveConcurrency, EditsDuringRebuildsAreNeverLost)
{
    AudioNode root;
    WaveUnit& unit = root.ports->waveUnits[0];
    Wave wave (&root, unit, true);

    constexpr int edits = 60;
    std::atomic<bool> editing { true };

    std::thread host ([&] {
        std::mt19937 random (11);

        for (int edit = 0; edit < edits; ++edit)
        {
            const int slot = (int) (random() % WaveUnit::numPoints);
            test::setPoint (unit, slot, (int) (random() % 8192), (float) (random() % 1000) / 1000.0f, 1 + edit % 3);
            wave.markDirty();
            std::this_thread::yield();
        }

        editing.store (false, std::memory_order_release);
    });

    std::thread editor ([&] {
        float sum = 0.0f;
        while (editing.load (std::memory_order_acquire))
            for (int i = 0; i < Wave::displayLength; i += 64)
                sum += wave.displaySample (i);
        EXPECT_EQ (sum, sum);  // keeps the reads; NaN never appears
    });

    while (editing.load (std::memory_order_acquire))
        wave.rebuild();

    host.join();
    editor.join();

    // Whatever was pending: at most a table step, then the final shape and its tables.
    for (int block = 0; block < 3; ++block)
        wave.rebuild();

    int x[test::ReferenceWave::maxControlPoints];
    float y[test::ReferenceWave::maxControlPoints];
    const int count = test::ReferenceWave::buildControlPoints (unit, true, x, y);
    std::vector<float> shape (WaveUnit::shapeSize), levels (WaveUnit::levelsSize), tables (WaveUnit::tablesSize);
    test::ReferenceWave::renderShape (x, y, count, shape.data(), WaveUnit::shapeSize);
    test::ReferenceWave::buildLevels (shape.data(), levels.data());
    test::ReferenceWave::buildTables (levels.data(), tables.data());

    EXPECT_EQ (std::memcmp (unit.shape.channelData[0], shape.data(), sizeof (float) * shape.size()), 0);
    EXPECT_EQ (std::memcmp (unit.tables.channelData[0], tables.data(), sizeof (float) * tables.size()), 0);
    EXPECT_EQ (wave.getRebuildState(), 0);
    EXPECT_FALSE (wave.isDirty());
}

namespace
{

bool matchesPlainFormulas (const WaveUnit& unit)
{
    int x[test::ReferenceWave::maxControlPoints];
    float y[test::ReferenceWave::maxControlPoints];
    const int count = test::ReferenceWave::buildControlPoints (unit, true, x, y);
    std::vector<float> shape (WaveUnit::shapeSize), levels (WaveUnit::levelsSize), tables (WaveUnit::tablesSize);
    test::ReferenceWave::renderShape (x, y, count, shape.data(), WaveUnit::shapeSize);
    test::ReferenceWave::buildLevels (shape.data(), levels.data());
    test::ReferenceWave::buildTables (levels.data(), tables.data());

    return std::memcmp (unit.shape.channelData[0], shape.data(), sizeof (float) * shape.size()) == 0
        && std::memcmp (unit.tables.channelData[0], tables.data(), sizeof (float) * tables.size()) == 0;
}

} // namespace

// Host automation of point parameters on another thread while the audio
// thread processes blocks, through the processor's parameter setter and the
// wave processor's marking and scheduling: every wave ends up rendered from
// its final points.
TEST (WaveConcurrency, PointAutomationDuringBlocksEndsInTheFinalPoints)
{
    test::WaveHostProcessor processor;
    processor.waves->setPriorityWave (4);
    std::atomic<bool> automating { true };

    std::thread host ([&] {
        std::mt19937 random (3);

        for (int change = 0; change < 400; ++change)
        {
            const int index = 24 + (int) (random() % 1200);
            processor.setParameterValue (index, (float) (random() % 1001) / 1000.0f, false);

            if (change == 200)
                processor.waves->setPriorityWave (7);
        }

        automating.store (false, std::memory_order_release);
    });

    while (automating.load (std::memory_order_acquire))
        processor.runBlocks (1);

    host.join();
    processor.settle();

    for (int w = 0; w < WaveProcessor::numWaves; ++w)
    {
        EXPECT_FALSE (processor.waves->waveAt (w)->hasPendingStep()) << "wave " << w;
        EXPECT_TRUE (matchesPlainFormulas (processor.ports->waveUnits[w])) << "wave " << w;
    }
}
