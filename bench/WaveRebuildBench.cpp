#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <time.h>

#include <juce_events/juce_events.h>

#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"
#include "engine/wave/Wave.h"
#include "engine/wave/WaveRebuildScheduler.h"
#include "engine/wave/WaveRenderer.h"
#include "tests/support/ReferenceWave.h"
#include "tests/support/WaveHostProcessor.h"
#include "tests/support/WavePoints.h"

// What a program change that alters all ten waves costs the audio thread.
// The figure that matters is the worst single block: the scheduled rebuild
// runs at most one step per block, where the plain way renders all ten shapes
// in one block and all ten tables in the next.
//
// Blocks are timed in the thread's CPU time, which a busy machine does not
// inflate by descheduling the thread (an audio thread runs at real-time
// priority); the worst wall-clock block is reported beside it.

using namespace zb;
using Clock = std::chrono::steady_clock;

namespace
{

constexpr int numWaves = AllPorts::numWaves;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

double threadCpuMilliseconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
}

double percentile (std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;

    std::sort (values.begin(), values.end());
    return values[(size_t) (fraction * (double) (values.size() - 1))];
}

// Times blocks in CPU and wall-clock milliseconds and keeps the worst block
// of every program change, so that the report can tell the typical worst
// block (median) from the machine's rare hiccups (maximum).
struct BlockTimer
{
    // Returns the block's CPU time.
    template <typename Work>
    double time (Work&& work)
    {
        const double cpuStart = threadCpuMilliseconds();
        const auto wallStart = Clock::now();
        work();
        const double wall = millisecondsSince (wallStart);
        const double cpu = threadCpuMilliseconds() - cpuStart;
        worstWall = std::max (worstWall, wall);
        worstThisChange = std::max (worstThisChange, cpu);
        return cpu;
    }

    // Ends one program change; returns its worst block in seconds of CPU time.
    double endChange()
    {
        worstPerChange.push_back (worstThisChange);
        const double worst = worstThisChange;
        worstThisChange = 0.0;
        return worst / 1000.0;
    }

    void report (benchmark::State& state) const
    {
        state.counters["worst_block_cpu_ms_median"] = percentile (worstPerChange, 0.5);
        state.counters["worst_block_cpu_ms_p90"] = percentile (worstPerChange, 0.9);
        state.counters["worst_block_cpu_ms_max"] = percentile (worstPerChange, 1.0);
        state.counters["worst_block_wall_ms_max"] = worstWall;
    }

    std::vector<double> worstPerChange;
    double worstWall = 0.0, worstThisChange = 0.0;
};

// Ten waves as programs draw them, with the renderer's slowest cases among
// them: two adjacent points (five segments a period long), three points in a
// cluster, forty points, sharp corners. `variant` moves every point, so
// switching variants changes all ten waves.
void loadProgram (AllPorts& ports, int variant)
{
    std::mt19937 random ((unsigned) (1000 + variant));
    const int shift = variant * 37;

    for (int w = 0; w < numWaves; ++w)
    {
        WaveUnit& unit = ports.waveUnits[w];
        test::clearPoints (unit);

        switch (w)
        {
            case 0:  // two adjacent points
                test::setPoint (unit, 0, shift, 1.0f, 1);
                test::setPoint (unit, 1, shift + 1, 0.0f, 1);
                break;
            case 1:  // a cluster of three
                for (int p = 0; p < 3; ++p)
                    test::setPoint (unit, p, shift + p, p == 1 ? 1.0f : 0.0f, 1);
                break;
            case 2:  // a sine from eight smooth points
                for (int p = 0; p < 8; ++p)
                    test::setPoint (unit, p, (shift + p * 1024) % 8192, 0.5f + 0.5f * (float) std::sin (p * 0.785398), 1);
                break;
            case 3:  // a square from corners
                test::setPoint (unit, 0, shift, 1.0f, 3);
                test::setPoint (unit, 1, shift + 4095, 1.0f, 3);
                test::setPoint (unit, 2, shift + 4096, 0.0f, 3);
                test::setPoint (unit, 3, (shift + 8191) % 8192, 0.0f, 3);
                break;
            default: // forty points, of every type or corners only
                for (int p = 0; p < WaveUnit::numPoints; ++p)
                    test::setPoint (unit, p, (int) (random() % 8192), (float) (random() % 1000) / 1000.0f,
                                    w % 2 == 0 ? 3 : 1 + (int) (random() % 3));
                break;
        }
    }
}

struct Engine
{
    Engine()
    {
        Wave* list[numWaves];

        for (int w = 0; w < numWaves; ++w)
        {
            waves.push_back (std::make_unique<Wave> (&root, root.ports->waveUnits[w], true));
            list[w] = waves.back().get();
        }

        scheduler.setWaves (list, numWaves);
        loadProgram (*root.ports, 0);
        markAll();
        settle();
    }

    void markAll()
    {
        for (auto& wave : waves)
            wave->markDirty();
    }

    void settle()
    {
        while (scheduler.hasPendingWork())
            scheduler.runBlock();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    AudioNode root;
    std::vector<std::unique_ptr<Wave>> waves;
    WaveRebuildScheduler scheduler;
};

// The scheduled rebuild after a change of all ten waves, the used wave being
// the one with the slowest shape. Time = the worst block of each change.
void scheduledProgramChange (benchmark::State& state)
{
    Engine engine;
    engine.scheduler.setPriorityWave (0);
    BlockTimer timer;
    std::vector<double> shapeSteps, tableSteps;
    int blocks = 0;
    int variant = 0;

    for (auto _ : state)
    {
        loadProgram (*engine.root.ports, ++variant % 2);
        engine.markAll();
        blocks = 0;

        while (engine.scheduler.hasPendingWork())
        {
            // Which step it is: a shape (state 0 before) or tables (state 1).
            int statesBefore[numWaves];
            for (int w = 0; w < numWaves; ++w)
                statesBefore[w] = engine.waves[(size_t) w]->getRebuildState();

            int served = -1;
            const double cpu = timer.time ([&] { served = engine.scheduler.runBlock(); });
            (statesBefore[served] == 0 ? shapeSteps : tableSteps).push_back (cpu);
            ++blocks;
        }

        state.SetIterationTime (timer.endChange());
    }

    timer.report (state);
    state.counters["shape_step_cpu_ms_median"] = percentile (shapeSteps, 0.5);
    state.counters["table_step_cpu_ms_median"] = percentile (tableSteps, 0.5);
    state.counters["blocks"] = blocks;
}
BENCHMARK (scheduledProgramChange)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (200);

// The same through the processor: each built-in program in turn, loaded
// with force so that every point parameter is set again and all ten waves are
// rebuilt, then host blocks until the rebuild is done. Time = the worst
// processBlock of each load.
void builtInProgramLoads (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    test::WaveHostProcessor processor;
    processor.settle();

    juce::AudioBuffer<float> buffer (2, 128);
    buffer.clear();
    juce::MidiBuffer midi;
    BlockTimer timer;
    int program = 0;
    int blocks = 0;

    for (auto _ : state)
    {
        processor.loadProgram (program, true);
        program = (program + 1) % processor.getNumPrograms();
        blocks = 0;

        do
        {
            timer.time ([&] { processor.processBlock (buffer, midi); });
            ++blocks;
        }
        while (blocks < 2 * numWaves);

        state.SetIterationTime (timer.endChange());
    }

    timer.report (state);
}
BENCHMARK (builtInProgramLoads)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (160);

// Every wave's rebuild step in every block, as without the scheduler, with
// this engine's renderer. Time = the worse of the two blocks.
void allWavesEachBlock (benchmark::State& state)
{
    Engine engine;
    BlockTimer timer;
    int variant = 0;

    for (auto _ : state)
    {
        loadProgram (*engine.root.ports, ++variant % 2);
        engine.markAll();

        for (int block = 0; block < 2; ++block)
            timer.time ([&] {
                for (auto& wave : engine.waves)
                    wave->rebuild();
            });

        state.SetIterationTime (timer.endChange());
    }

    timer.report (state);
}
BENCHMARK (allWavesEachBlock)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (50);

// The straightforward way: plain formulas, all ten shapes in one block
// (arg 0) and all ten levels and tables in the next (arg 1).
void plainAllWaves (benchmark::State& state)
{
    Engine engine;
    const bool tablesBlock = state.range (0) == 1;
    int variant = 0;
    BlockTimer timer;

    std::vector<int> x (test::ReferenceWave::maxControlPoints);
    std::vector<float> y (test::ReferenceWave::maxControlPoints);

    for (auto _ : state)
    {
        loadProgram (*engine.root.ports, ++variant % 2);

        timer.time ([&] {
            for (int w = 0; w < numWaves; ++w)
            {
                WaveUnit& unit = engine.root.ports->waveUnits[w];

                if (tablesBlock)
                {
                    test::ReferenceWave::buildLevels (unit.shape.channelData[0], unit.levels.channelData[0]);
                    test::ReferenceWave::buildTables (unit.levels.channelData[0], unit.tables.channelData[0]);
                }
                else
                {
                    const int count = test::ReferenceWave::buildControlPoints (unit, true, x.data(), y.data());
                    test::ReferenceWave::renderShape (x.data(), y.data(), count, unit.shape.channelData[0],
                                                      WaveUnit::shapeSize);
                }
            }
        });

        state.SetIterationTime (timer.endChange());
    }

    timer.report (state);
}
BENCHMARK (plainAllWaves)->Arg (0)->Arg (1)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (50);

// What a block costs when no wave changed: the steady state.
void idleBlock (benchmark::State& state)
{
    Engine engine;

    for (auto _ : state)
        benchmark::DoNotOptimize (engine.scheduler.runBlock());
}
BENCHMARK (idleBlock);

// One shape: arg 0 = two adjacent points (the slowest list), 1 = forty points.
void renderShape (benchmark::State& state)
{
    Engine engine;
    WaveUnit& unit = engine.root.ports->waveUnits[state.range (0) == 0 ? 0 : 5];
    int x[WaveRenderer::maxControlPoints];
    float y[WaveRenderer::maxControlPoints];
    const int count = WaveRenderer::buildControlPoints (unit, true, x, y);

    for (auto _ : state)
        benchmark::DoNotOptimize (WaveRenderer::renderShape (x, y, count, unit.shape.channelData[0], WaveUnit::shapeSize));
}
BENCHMARK (renderShape)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void plainRenderShape (benchmark::State& state)
{
    Engine engine;
    WaveUnit& unit = engine.root.ports->waveUnits[state.range (0) == 0 ? 0 : 5];
    int x[WaveRenderer::maxControlPoints];
    float y[WaveRenderer::maxControlPoints];
    const int count = test::ReferenceWave::buildControlPoints (unit, true, x, y);

    for (auto _ : state)
        benchmark::DoNotOptimize (test::ReferenceWave::renderShape (x, y, count, unit.shape.channelData[0], WaveUnit::shapeSize));
}
BENCHMARK (plainRenderShape)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

// One wave's tables: arg = kernel (0 plain, 1 SSE2, 2 AVX2).
void buildTables (benchmark::State& state)
{
    const auto kernel = (WaveRenderer::TableKernel) state.range (0);

    if (! WaveRenderer::isAvailable (kernel))
    {
        state.SkipWithError ("kernel not available on this processor");
        return;
    }

    Engine engine;
    WaveUnit& unit = engine.root.ports->waveUnits[5];

    for (auto _ : state)
    {
        WaveRenderer::buildTables (unit.levels.channelData[0], unit.tables.channelData[0], *engine.root.math, kernel);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (buildTables)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

void plainBuildTables (benchmark::State& state)
{
    Engine engine;
    WaveUnit& unit = engine.root.ports->waveUnits[5];

    for (auto _ : state)
    {
        test::ReferenceWave::buildTables (unit.levels.channelData[0], unit.tables.channelData[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (plainBuildTables)->Unit (benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
