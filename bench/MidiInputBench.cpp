// The MIDI input hand-over: what the device thread pays per message and what
// the audio thread pays per block to merge the waiting ones.
#include <benchmark/benchmark.h>

#include "engine/midi/MidiInputCallback.h"

namespace
{
    const juce::MidiMessage note = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
}

static void MidiInputPush (benchmark::State& state)
{
    zb::MidiInputCallback callback;
    juce::MidiBuffer block;
    block.ensureSize (4096);
    int pushed = 0;

    for (auto _ : state)
    {
        callback.handleIncomingMidiMessage (nullptr, note);

        // Keep the ring from filling up, outside the measured push.
        if (++pushed == 512)
        {
            state.PauseTiming();
            callback.discardMessages();
            pushed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK (MidiInputPush);

// One block's worth: the device thread's pushes, then the audio thread's
// merge into a block that already holds a host note at position 0.
static void MidiInputPushAndMergeBlock (benchmark::State& state)
{
    zb::MidiInputCallback callback;
    const int waiting = (int) state.range (0);
    juce::MidiBuffer block;
    block.ensureSize (4096);

    for (auto _ : state)
    {
        block.clear();
        block.addEvent (note, 0);

        for (int i = 0; i < waiting; ++i)
            callback.handleIncomingMidiMessage (nullptr, note);

        benchmark::DoNotOptimize (callback.takeMessages (block, 128));
    }
}
BENCHMARK (MidiInputPushAndMergeBlock)->Arg (0)->Arg (1)->Arg (16)->Arg (128);
BENCHMARK_MAIN();
