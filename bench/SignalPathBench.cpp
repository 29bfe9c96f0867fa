#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "engine/dsp/ParameterSmoother.h"
#include "engine/dsp/ToneTolvane.h"
#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"
#include "engine/ports/StepRule.h"
#include "engine/scope/OscilloscopeData.h"
#include "tests/support/FakePlayHead.h"
#include "tests/support/WaveTables.h"

using namespace zb;

namespace
{

constexpr int blockFrames = 512;

void fillHostInput (juce::AudioBuffer<float>& input)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (channel, i, std::sin (0.01f * (float) (i + 100 * channel)));
}

// The signal path of one host block as the product processor runs it, with
// no editor open: the scope's timing, input copy, "Mix" smoothing, the tone
// and the output copy, for every piece of up to 512 samples.
class SignalPath
{
public:
    SignalPath (int speedType, float speed, int note)
    {
        test::fillWave (ports.waveUnits[0], math, [] (double x) { return std::sin (6.283185307179586 * x); });
        ports.speedType.setFirst (StepRule::valueOf (speedType, 7));
        ports.loopLength.setFirst (StepRule::valueOf (12, 18));
        ports.speed.setValue (speed);
        ports.speed.setFirst (speed);
        ports.mix.value.setValue (1.0f);
        ports.mix.value.setFirst (1.0f);
        ports.audioIn.setWritten (true);
        ports.audioOut.setWritten (true);
        smoother.restartSmoothing();
        tone.noteOn (note, 100, true, -1);

        fillHostInput (hostInput);
    }

    // A host hands over fresh input every block; panning the same samples
    // over and over would decay them into denormal numbers.
    void takeHostInput() { buffer.makeCopyOf (hostInput, true); }

    void processBlock()
    {
        math.readPlayHead (&host);
        const int frames = buffer.getNumSamples();

        for (int start = 0; start < frames; start += blockFrames)
        {
            const int length = std::min (blockFrames, frames - start);
            renderPiece (start, length);
            math.advanceClock (length);
        }
    }

    juce::AudioBuffer<float> buffer { 2, blockFrames };

private:
    juce::AudioBuffer<float> hostInput { 2, blockFrames };

    void renderPiece (int start, int length)
    {
        // What the scope does before the tone when nothing is folded.
        Osc& osc = tone.getOsc();
        const float rate = (float) osc.updateRate();
        const double phase = osc.getPhase();

        for (auto& scope : scopes)
            scope.setTiming ((float) (phase - std::floor (phase)), rate);

        for (int channel = 0; channel < 2; ++channel)
            std::memcpy (ports.audioIn.channelData[channel], buffer.getReadPointer (channel, start), sizeof (float) * (size_t) length);

        ports.mix.smoothed.setFirst (ports.mix.value.first());
        ports.mix.smoothed.setWritten (false);
        smoother.smooth (length);
        tone.render (length);

        for (int channel = 0; channel < 2; ++channel)
            std::memcpy (buffer.getWritePointer (channel, start), ports.audioOut.channelData[channel], sizeof (float) * (size_t) length);
    }

    AudioNode root;
    AllPorts& ports = *root.ports;
    AudioMath& math = *root.math;
    test::FakePlayHead host;
    ParameterSmoother smoother { &root, ports.mix.smoothed, -0.25f };
    ToneTolvane tone { &root };
    OscilloscopeData scopes[4] = { { &root, ports.scopeZoom }, { &root, ports.scopeZoom },
                                   { &root, ports.scopeZoom }, { &root, ports.scopeZoom } };
};

// Seconds per stereo frame, printed with an SI prefix (n = nanoseconds).
benchmark::Counter perFrame (int framesPerIteration)
{
    return benchmark::Counter ((double) framesPerIteration,
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void signalPath (benchmark::State& state, int speedType, float speed, int note)
{
    SignalPath path (speedType, speed, note);

    for (auto _ : state)
    {
        path.takeHostInput();
        path.processBlock();
        benchmark::DoNotOptimize (path.buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.counters["per_frame"] = perFrame (blockFrames);
}

BENCHMARK_CAPTURE (signalPath, beatSynced, Osc::beatSynced, 0.0f, 60);
BENCHMARK_CAPTURE (signalPath, fixed10Hz, Osc::fixedSynced, 0.5f, 60);
BENCHMARK_CAPTURE (signalPath, noteA4, Osc::noteSpeed, 0.0f, 69);
BENCHMARK_CAPTURE (signalPath, note127, Osc::noteSpeed, 0.0f, 127);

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

// With the editor open: the four scopes folding one piece at 2 kHz, where
// every sample spans about 29 columns.
void scopeFoldAtHighRate (benchmark::State& state)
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
BENCHMARK (scopeFoldAtHighRate)->Arg (1)->Arg (2000)->Arg (12544);

} // namespace

BENCHMARK_MAIN();
