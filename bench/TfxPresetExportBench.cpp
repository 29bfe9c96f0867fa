// What the preset export adds to the creation of every RTAS-style instance:
// on a machine where the presets exist (every creation but the first) it builds
// the built-in bank and tests that file 01 exists; the first creation writes
// all sixteen files.
#include "rtas/TfxPresetExport.h"

#include <benchmark/benchmark.h>

namespace
{
    juce::File benchFolder()
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("tolvane-tfx-bench-" + juce::String (juce::Time::currentTimeMillis()));
    }

    void presetsPresent (benchmark::State& state)
    {
        const auto dataHome = benchFolder();
        const auto folder = zb::TfxPresetExport::settingsFolderIn (dataHome);
        zb::TfxPresetExport (folder).run();

        for (auto _ : state)
            zb::TfxPresetExport (folder).run();

        dataHome.deleteRecursively();
    }

    // Each file is synced to disk before it is renamed into place, so this
    // mostly measures the file system.
    void firstExport (benchmark::State& state)
    {
        const auto dataHome = benchFolder();
        const auto folder = zb::TfxPresetExport::settingsFolderIn (dataHome);

        for (auto _ : state)
        {
            state.PauseTiming();
            folder.deleteRecursively();
            state.ResumeTiming();

            zb::TfxPresetExport (folder).run();
        }

        dataHome.deleteRecursively();
    }
}

BENCHMARK (presetsPresent)->Unit (benchmark::kMicrosecond);
BENCHMARK (firstExport)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
