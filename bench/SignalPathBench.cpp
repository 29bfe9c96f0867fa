#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include <juce_events/juce_events.h>

#include "engine/dsp/Osc.h"
#include "engine/dsp/ToneTolvane.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"
#include "engine/ports/StepRule.h"
#include "engine/product/AudioProcessor.h"
#include "engine/scope/OscilloscopeData.h"
#include "tests/support/TestSink.h"

using namespace zb;

namespace
{

constexpr int blockFrames = 512;

// The product's parameter indices.
constexpr int speedTypeIndex = 4;
constexpr int speedIndex = 5;

void fillHostInput (juce::AudioBuffer<float>& input)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (channel, i, std::sin (0.01f * (float) (i + 100 * channel)));
}

// Seconds per stereo frame, printed with an SI prefix (n = nanoseconds).
benchmark::Counter perFrame (int framesPerIteration)
{
    return benchmark::Counter ((double) framesPerIteration,
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole processBlock of the product's processor, stereo blocks of 32 to
// 512 frames with fresh input each time (panning the same samples over and
// over would decay them into denormal numbers), with the editor closed and
// open (an attached parameter queue: the oscilloscope then folds every
// piece). Arguments: frames per block, editor open.
void processBlock (benchmark::State& state, int speedType, float speed, int note)
{
    const int frames = (int) state.range (0);
    const bool editorOpen = state.range (1) != 0;

    juce::ScopedJuceInitialiser_GUI juce;
    AudioProcessor processor;
    processor.prepareToPlay (48000.0, frames);
    processor.setParameterValue (speedTypeIndex, StepRule::valueOf (speedType, 7), true);
    processor.setParameterValue (speedIndex, speed, true);
    processor.getTone().noteOn (note, 100, true, -1);
    test::TestSink editor;

    juce::AudioBuffer<float> hostInput (2, frames), buffer (2, frames);
    fillHostInput (hostInput);
    juce::MidiBuffer midi;

    // Past the first blocks, which build every wave.
    for (int block = 0; block < 64; ++block)
    {
        buffer.makeCopyOf (hostInput, true);
        processor.processBlock (buffer, midi);
    }

    if (editorOpen)
        processor.setParameterSink (&editor);

    for (auto _ : state)
    {
        buffer.makeCopyOf (hostInput, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    processor.setParameterSink (nullptr);
    state.counters["per_frame"] = perFrame (frames);
}

void blockSizes (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "frames", "editor" })->ArgsProduct ({ { 32, 64, 128, 512 }, { 0, 1 } });
}

// Program 0's waves and loop length, at 120 bpm; fixed synced 10.24 Hz, and
// the rate of notes 69 (440 Hz) and 127 (12.5 kHz, the fastest fold).
BENCHMARK_CAPTURE (processBlock, beatSynced, Osc::beatSynced, 0.0f, 60)->Apply (blockSizes);
BENCHMARK_CAPTURE (processBlock, fixed10Hz, Osc::fixedSynced, 0.5f, 60)->Apply (blockSizes);
BENCHMARK_CAPTURE (processBlock, noteA4, Osc::noteSpeed, 0.0f, 69)->Apply (blockSizes);
BENCHMARK_CAPTURE (processBlock, note127, Osc::noteSpeed, 0.0f, 127)->Apply (blockSizes);

// The floor: a plain stereo gain over the same buffers, fresh input included.
void stereoGain (benchmark::State& state)
{
    juce::AudioBuffer<float> hostInput (2, blockFrames), buffer (2, blockFrames);
    fillHostInput (hostInput);
    float gain = 0.7f;

    for (auto _ : state)
    {
        buffer.makeCopyOf (hostInput, true);

        for (int channel = 0; channel < 2; ++channel)
        {
            float* samples = buffer.getWritePointer (channel);

            for (int i = 0; i < blockFrames; ++i)
                samples[i] *= gain;
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
        benchmark::DoNotOptimize (gain);
    }

    state.counters["per_frame"] = perFrame (blockFrames);
}
BENCHMARK (stereoGain);

// With the editor open: the four scopes folding one piece at 1 Hz (a column
// every 90 samples), 2 kHz (29 columns a sample) and note 127's rate.
void scopeFold (benchmark::State& state)
{
    AudioNode root;
    OscilloscopeData scope (&root, root.ports->scopeZoom);
    scope.setWidth (636);
    float samples[blockFrames];

    for (int i = 0; i < blockFrames; ++i)
        samples[i] = std::sin (0.3f * (float) i);

    float phase = 0.0f;

    for (auto _ : state)
    {
        scope.setTiming (phase, (float) state.range (0));

        for (int trace = 0; trace < 4; ++trace)
            scope.collectColumns (samples, blockFrames);

        phase = phase < 0.5f ? phase + 0.37f : phase - 0.5f;
    }

    state.counters["per_frame"] = perFrame (blockFrames);
}
BENCHMARK (scopeFold)->Arg (1)->Arg (2000)->Arg (12544);

// The fold the processor runs: the four traces of a piece at once, in
// pieces of 32 and 512 frames at 48 kHz, at 1 Hz, note 69's 440 Hz (four
// and a half columns a sample) and note 127's rate. Arguments: rate, frames.
void scopeFoldFour (benchmark::State& state)
{
    AudioNode root;
    root.math->setSampleRate (48000.0);
    OscilloscopeData inLeft (&root, root.ports->scopeZoom), inRight (&root, root.ports->scopeZoom);
    OscilloscopeData outLeft (&root, root.ports->scopeZoom), outRight (&root, root.ports->scopeZoom);
    OscilloscopeData* const traces[4] = { &inLeft, &inRight, &outLeft, &outRight };
    OscilloscopeData::ColumnChange changes[OscilloscopeData::maxPieceLength];
    const int frames = (int) state.range (1);
    const float rate = (float) state.range (0);
    float samples[4][blockFrames];

    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < blockFrames; ++i)
            samples[t][i] = std::sin (0.3f * (float) (i + 7 * t));

    const float* const pieces[4] = { samples[0], samples[1], samples[2], samples[3] };
    double phase = 0.0;

    for (auto _ : state)
    {
        for (auto* trace : traces)
            trace->setTiming ((float) phase, rate);

        OscilloscopeData::collectFour (traces, pieces, frames, changes);
        phase += rate * frames / 48000.0;
        phase -= std::floor (phase);
    }

    state.counters["per_frame"] = perFrame (frames);
}
BENCHMARK (scopeFoldFour)->ArgNames ({ "rate", "frames" })->ArgsProduct ({ { 1, 440, 12544 }, { 32, 512 } });

} // namespace

BENCHMARK_MAIN();
