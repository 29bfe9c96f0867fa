/*
 * Stresses the editor's parameter queue and its link to the processor from several threads at
 * once. The first test has three writer threads push ordered values at indices the processor lacks
 * while the main thread keeps ticking the editor. It then checks that each thread's values arrive
 * in rising order and that any drop is followed by a fresh read of the processor. The second runs
 * an audio thread that processes blocks and automates parameters while two hundred editors are
 * built, primed, put through a midi-learn click and destroyed. At the end nothing may still be
 * attached to the processor.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "MouseEvents.h"
#include "RecordingEditor.h"
#include "engine/product/AudioProcessor.h"
#include "support/TestProcessor.h"

using namespace zb;
using namespace zb::test;

TEST (EditorConcurrency, ThreeThreadsPushWhileTheTimerDrains)
{
    TestProcessor processor;
    RecordingEditor editor (processor);

    // Indices the processor does not have, so that a fresh read after a
    // dropped push (which covers the processor's own) cannot mix in.
    constexpr int firstIndex = 100000;
    constexpr int threads = 3;
    constexpr int pushesPerThread = 20000;
    // Counts writers still pushing; the main loop ticks until it reaches zero, so draining
    // overlaps the pushes rather than following them.
    std::atomic<int> running { threads };
    std::vector<std::thread> writers;

    for (int t = 0; t < threads; ++t)
    {
        writers.emplace_back ([&editor, &running, t]
        {
            for (int n = 0; n < pushesPerThread; ++n)
            {
                // Thread 0 uses the float path and the others the int path, so both push paths
                // race; the index firstIndex + t lets the check recover t from each arrival.
                if (t == 0)
                    editor.pushFloatParameter (firstIndex + t, (float) n);
                else
                    editor.pushIntParameter (firstIndex + t, n);
            }

            running.fetch_sub (1);
        });
    }

    while (running.load() > 0)
        editor.timerCallback();

    for (auto& writer : writers)
        writer.join();

    // After the join, one more tick delivers whatever was pushed after the loop's last drain.
    editor.timerCallback();

    // Each thread's values arrive in the order it pushed them.
    int last[threads] = { -1, -1, -1 };
    int received = 0;
    bool freshRead = false;

    for (const auto& a : editor.arrivals)
    {
        // Writers use 100000 and above, so a lower index can only come from a fresh read of the
        // processor's own parameters.
        if (a.index < firstIndex)
        {
            freshRead = true;
            continue;
        }

        const int t = a.index - firstIndex;
        // n stays below 20000, so a float holds it exactly and the cast back gives the pushed
        // counter.
        const int n = a.isInt ? a.step : (int) a.value;
        // Strictly greater: a repeated or reordered arrival fails, while gaps from dropped pushes
        // are allowed.
        ASSERT_GT (n, last[t]);
        last[t] = n;
        ++received;
    }

    // Whatever did not fit was dropped, and then the processor was read afresh.
    if (received < threads * pushesPerThread)
    {
        // Fewer than 3 * 20000 = 60000 arrivals means some push was lost, and a loss must be
        // followed by a fresh read.
        EXPECT_TRUE (freshRead);
    }
}

TEST (EditorConcurrency, EditorsComeAndGoWhileBlocksAndAutomationRun)
{
    AudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    // Runs blocks back to back until told to stop, so every editor's creation and destruction
    // overlaps audio processing and automation.
    std::thread audio ([&processor, &stop]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        auto& parameters = processor.getParameters();
        int n = 0;

        while (! stop.load())
        {
            buffer.clear();
            processor.processBlock (buffer, midi);

            // Automation of Mix, Speed and a waveform point.
            parameters[16]->setValue ((float) (n % 100) / 100.0f);
            // Different moduli (100, 37, 11) keep the three automated values changing out of step
            // with each other.
            parameters[5]->setValue ((float) (n % 37) / 37.0f);
            parameters[30]->setValue ((float) (n % 11) / 11.0f);
            ++n;
        }
    });

    for (int i = 0; i < 200; ++i)
    {
        auto editor = std::make_unique<RecordingEditor> (processor);
        std::vector<Arrival> log;
        // The editor owns the control, and the control logs into a local vector that outlives it
        // only for this iteration.
        auto* mix = editor->own (std::make_unique<RecordingControl> (*editor, 16, "mix", log, juce::String(), false, true));
        editor->addAndMakeVisible (mix);
        editor->registerControl (mix);
        editor->completeEditor();

        // Priming then ticking delivers every current value to the new editor while the audio
        // thread keeps changing them.
        processor.primeEditor();
        editor->timerCallback();
        editor->editParameter (14, (float) (i % 10) / 10.0f);

        // A learn click: its events cross to the engine while blocks run.
        editor->postAction (ActionId::midiLearnOn);
        // Each posted action is drained before the next step, so learn-on, the click and learn-off
        // cross to the engine in that order.
        editor->drainEvents();
        mix->mouseDown (mouseEventFor (*mix, {}));
        editor->drainEvents();
        editor->postAction (ActionId::midiLearnOff);
        editor->drainEvents();
        editor->timerCallback();
    }

    // The stop flag is set only after the last editor is gone, so every teardown raced with
    // running blocks.
    stop.store (true);
    audio.join();

    // After the last editor is destroyed, neither its parameter sink nor its dispatcher may remain
    // linked to the processor.
    EXPECT_EQ (processor.getParameterSink(), nullptr);
    EXPECT_EQ (processor.dispatcher->getLinked(), nullptr);
}
