/*
 * Stress-tests one TestProcessor from four threads at once, then checks that every stored
 * parameter is in range and that the scope saw output. The audio thread renders a fixed 1000
 * blocks and then sets audioDone. The host, editor-forwarding and message-thread loops run until
 * that flag is set, so the audio thread alone decides how long the test lasts. The bank and
 * program chunks are captured before any thread starts, so the host thread reloads state the
 * processor itself produced. All threads are joined before anything is checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/MidiLearnEvent.h"
#include "support/TestProcessor.h"
#include "support/TestSink.h"

using namespace zb;
using namespace zb::test;

// The threads a host and an editor bring: the audio thread renders blocks with
// notes and controllers; a host thread sets parameters, switches programs and
// loads and reads chunks; the editor's forwarding posts learn events from a
// third; the message thread (this one) attaches and detaches the editor's
// queue and passes controller changes on to the host. ThreadSanitizer checks
// that every value crosses race-free.
TEST (ProcessorConcurrency, BlocksRunWhileHostAndEditorThreadsChangeEverything)
{
    TestProcessor::Options options;
    options.playMode = AudioProcessorNotesBase::polyphonicMode;
    options.tones = 4;
    options.maxPolyphony = 3;
    options.maxTones = 4;
    TestProcessor processor (options);

    juce::MemoryBlock bank, program;
    // Snapshots taken while no other thread runs; afterwards the host thread only reads them.
    processor.getStateInformation (bank);
    processor.getCurrentProgramStateInformation (program);

    constexpr int numBlocks = 1000;
    // Atomic, because three loops read it while the audio thread writes it.
    std::atomic<bool> audioDone { false };

    std::thread audio ([&]
    {
        // 700 samples hold every event below: the last note-off lands at 7 × 80 + 50 = 610, and
        // all notes off at 650.
        juce::AudioBuffer<float> buffer (2, 700);
        juce::MidiBuffer midi;

        for (int block = 0; block < numBlocks; ++block)
        {
            midi.clear();

            for (int i = 0; i < 8; ++i)
            {
                // Notes cycle through 40..79, one step higher each block.
                midi.addEvent (juce::MidiMessage::noteOn (1, 40 + (block + i) % 40, (juce::uint8) 90), i * 80);
                midi.addEvent (juce::MidiMessage::noteOff (1, 40 + (block + i) % 40), i * 80 + 50);
            }

            // Controller numbers 7 to 10, cycling with the block number.
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 7 + block % 4, block % 128), 10);
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 650);
            // The buffer is cleared each time, so every block starts from silence rather than from
            // the previous output.
            buffer.clear();
            processor.processBlock (buffer, midi);
        }

        // After this write, each other loop ends at its next check of the flag.
        audioDone = true;
    });

    std::thread host ([&]
    {
        for (int round = 0; ! audioDone; ++round)
        {
            processor.setParameterValue (TestProcessor::mixIndex, (float) (round % 100) / 100.0f, false);
            processor.setParameterValue (TestProcessor::usedWaveIndex, (float) (round % 10) / 10.0f, false);
            // Walks through 1200 consecutive wave-point parameters, one per round.
            processor.setParameterValue (TestProcessor::firstPointIndex + round % 1200, 0.5f, false);
            // Sets Speed through its host-facing parameter object, a second route besides
            // setParameterValue.
            processor.getParameters()[TestProcessor::speedIndex]->setValue ((float) (round % 7) / 7.0f);

            // Six program and state operations in rotation, one per round.
            switch (round % 6)
            {
                case 0: processor.setCurrentProgram (round % 16); break;
                case 1: processor.setStateInformation (bank.getData(), (int) bank.getSize()); break;
                case 2: processor.setCurrentProgramStateInformation (program.getData(), (int) program.getSize()); break;
                // The chunk is read into a local block and thrown away; only the read itself
                // matters.
                case 3: { juce::MemoryBlock state; processor.getStateInformation (state); break; }
                case 4: processor.changeProgramName (round % 16, "Round " + juce::String (round)); break;
                default: (void) processor.getProgramName (round % 16); break;
            }
        }
    });

    std::thread editorForwarding ([&]
    {
        for (int round = 0; ! audioDone; ++round)
        {
            // Mix on every third round, Used Wave on the others.
            const int parameter = (round % 3 == 0) ? TestProcessor::mixIndex : TestProcessor::usedWaveIndex;

            switch (round % 4)
            {
                case 0:
                    processor.dispatcher->post (MidiLearnEvent (MidiLearnId::learnControl, nullptr, -1, -1, parameter, false), true);
                    break;
                case 1:
                    // Controllers 7 + round % 4 are the same 7..10 the audio thread sends, so a
                    // removal can meet a mapping learned from them.
                    processor.dispatcher->post (MidiLearnEvent (MidiLearnId::mappingRemoved, nullptr, 7 + round % 4, -1, parameter, false), true);
                    break;
                case 2:
                    processor.dispatcher->post (ActionEvent (ActionId::midiLearnOff), true);
                    break;
                default:
                    std::this_thread::yield();
                    break;
            }
        }
    });

    // Lives on this thread's stack, declared after the processor; it is detached below before the
    // test ends.
    TestSink sink;

    for (int round = 0; ! audioDone; ++round)
    {
        // The sink is attached on even rounds and detached on odd ones.
        processor.setParameterSink (round % 2 == 0 ? &sink : nullptr);

        // Every eighth round is even, so priming always happens while the sink is attached.
        if (round % 8 == 0)
            processor.primeEditor();

        processor.deliverHostNotifications();
        std::this_thread::yield();
    }

    // The audio thread is joined first; the other two stop soon after it sets the flag.
    audio.join();
    host.join();
    editorForwarding.join();
    processor.setParameterSink (nullptr);

    // The stored parameters (the custom one after them is never set here).
    for (int i = 0; i < TestProcessor::customIndex; ++i)
    {
        const float value = processor.getParameterValue (i);
        ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << i;
    }

    // At least one output must have reached the scope during the 1000 blocks.
    EXPECT_EQ (processor.scope().outputs.load() > 0, true);
}
