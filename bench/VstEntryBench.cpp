#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tools/vsthost/VstPlugin.h"

// What a host pays per frame for the built plug-in, called through its VST2
// entry the way a host calls it (JUCE's wrapper included), side by side with
// DPF's PingPongPan, a plain sine auto-panner, in the same process: 48 kHz,
// the transport playing, program 0, no editor, separate input and output
// buffers. Small blocks show the fixed cost of each call.
//
// The PingPongPan cases are skipped where Debian's dpf-plugins-vst is not
// installed. TOLVANE_BASELINE_VST names another build of the plug-in (an
// older one, say) to measure beside them in the same run; without it those
// cases are skipped.

namespace
{

constexpr double sampleRate = 48000.0;

benchmark::Counter perFrame (int framesPerIteration)
{
    return benchmark::Counter ((double) framesPerIteration,
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void processThroughEntry (benchmark::State& state, const std::string& path)
{
    const int frames = (int) state.range (0);
    std::string error;
    auto plugin = zb::VstPlugin::load (path, error);

    if (plugin == nullptr)
    {
        state.SkipWithError (error.c_str());
        return;
    }

    plugin->prepare (sampleRate, frames);
    plugin->setProgram (0);

    std::vector<float> inLeft ((size_t) frames), inRight ((size_t) frames);
    std::vector<float> outLeft ((size_t) frames), outRight ((size_t) frames);

    for (int i = 0; i < frames; ++i)
    {
        inLeft[(size_t) i] = std::sin (0.01f * (float) i);
        inRight[(size_t) i] = std::sin (0.01f * (float) (i + 100));
    }

    const float* inputs[] = { inLeft.data(), inRight.data() };
    float* outputs[] = { outLeft.data(), outRight.data() };

    // Past the first blocks, which build every wave.
    for (int block = 0; block < 64; ++block)
        plugin->process (inputs, outputs, frames);

    for (auto _ : state)
    {
        plugin->process (inputs, outputs, frames);
        benchmark::DoNotOptimize (outputs[0][0]);
        benchmark::ClobberMemory();
    }

    plugin->suspend();
    state.counters["per_frame"] = perFrame (frames);
}

void tolvane2 (benchmark::State& state)
{
    processThroughEntry (state, TOLVANE_VST_PATH);
}

void pingPongPan (benchmark::State& state)
{
    processThroughEntry (state, "/usr/lib/vst/PingPongPan-vst.so");
}

void baseline (benchmark::State& state)
{
    const char* path = std::getenv ("TOLVANE_BASELINE_VST");

    if (path == nullptr || *path == 0)
    {
        state.SkipWithError ("TOLVANE_BASELINE_VST is not set");
        return;
    }

    processThroughEntry (state, path);
}

BENCHMARK (tolvane2)->Arg (32)->Arg (64)->Arg (128)->Arg (512);
BENCHMARK (baseline)->Arg (32)->Arg (64)->Arg (128)->Arg (512);
BENCHMARK (pingPongPan)->Arg (32)->Arg (64)->Arg (128)->Arg (512);

} // namespace

BENCHMARK_MAIN();
