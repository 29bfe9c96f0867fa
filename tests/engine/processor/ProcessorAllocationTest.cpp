/*
 * Checks that a TestProcessor's processBlock makes no heap allocation once it has warmed up, in
 * each of three play modes, and that the AllocationTrap used for the check counts allocations at
 * all. fillBlock builds one block's MIDI and runBlocks warms the processor up, posting a learn
 * request every fourth block. Each measured processBlock call then runs inside its own
 * AllocationTrap scope, and the counts are summed. The second test makes the trap count a known
 * new[] and malloc, so a zero from the first test means something. Both tests skip when the trap
 * is not available.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/events/EventDispatcher.h"
#include "engine/events/MidiLearnEvent.h"
#include "support/AllocationTrap.h"
#include "support/TestProcessor.h"
#include "support/TestSink.h"

using namespace zb;
using namespace zb::test;

namespace
{

// The MIDI of one busy block: notes on and off, a mapped and an unmapped
// controller, all notes off, a note beyond the block, and a controller that
// the pending learn request assigns.
void fillBlock (juce::MidiBuffer& midi, int block)
{
    // The buffer is reused from block to block, so clearing it first leaves only this block's
    // events.
    midi.clear();

    // 24 note pairs, 40 samples apart, with each note-off 20 samples after its note-on; the last
    // pair sits at samples 920 and 940.
    for (int i = 0; i < 24; ++i)
    {
        // Notes cycle through 36..83 and move up by one each block; for example, block 5 with i =
        // 0 plays note 41.
        const int note = 36 + (block + i) % 48;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), i * 40);
        midi.addEvent (juce::MidiMessage::noteOff (1, note), i * 40 + 20);
    }

    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, block % 128), 5);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 11, 64), 300);
    // Channel 3 sends a controller whose number cycles through 20, 21 and 22 as the block number
    // grows.
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 20 + block % 3, block % 128), 400);
    midi.addEvent (juce::MidiMessage::allNotesOff (1), 900);
    // Sample 1500 lies past the end of the 1024-sample buffers used below.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 1500);
}

void runBlocks (AudioProcessorNotesBase& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                int first, int count)
{
    for (int block = first; block < first + count; ++block)
    {
        fillBlock (midi, block);

        // Learn requests come from the editor between blocks; the block applies them.
        if (block % 4 == 0)
            processor.dispatcher->post (MidiLearnEvent (MidiLearnId::learnControl, nullptr, -1, -1,
                                                        TestProcessor::mixIndex + (block / 4) % 2, false), true);

        // Any request posted just before is taken up here. The target alternates: block 0 asks for
        // mixIndex, block 4 for mixIndex + 1, and block 8 for mixIndex again.
        processor.processBlock (buffer, midi);
    }
}

} // namespace

TEST (ProcessorAllocation, ProcessBlockAllocatesNothingInSteadyState)
{
    if (! AllocationTrap::isAvailable())
        GTEST_SKIP() << "the allocation trap is not installed in sanitizer builds";

    for (const int playMode : { AudioProcessorNotesBase::singleToneMode, AudioProcessorNotesBase::polyphonicMode,
                                AudioProcessorNotesBase::monoMode })
    {
        TestProcessor::Options options;
        options.playMode = playMode;
        options.tones = 4;
        options.maxPolyphony = 3;
        options.maxTones = 4;
        TestProcessor processor (options);
        TestSink sink;
        processor.setParameterSink (&sink);

        // 1024 samples, so the note-on at sample 1500 falls outside the block.
        juce::AudioBuffer<float> buffer (2, 1024);
        buffer.clear();
        juce::MidiBuffer midi;
        // Reserves room in the buffer so that adding events in later blocks need not grow it.
        midi.ensureSize (8192);

        // Warm-up: JUCE and the test logs settle their one-time allocations here.
        runBlocks (processor, buffer, midi, 0, 8);

        long allocations = 0;

        // Four measured rounds reuse MIDI from blocks 0..3 and post no learn requests.
        for (int round = 0; round < 4; ++round)
        {
            fillBlock (midi, round);
            // The trap is built after fillBlock, so it counts only what processBlock allocates. It
            // ends with each iteration.
            AllocationTrap trap;
            processor.processBlock (buffer, midi);
            allocations += trap.count();
        }

        // Blocks with learning, removals and host notifications in them.
        for (int block = 8; block < 40; ++block)
        {
            // Numbering continues from 8, where the warm-up stopped. Of these 32 blocks, eight
            // post a request: 8, 12, ..., 36.
            fillBlock (midi, block);

            if (block % 4 == 0)
                processor.dispatcher->post (MidiLearnEvent (MidiLearnId::learnControl, nullptr, -1, -1,
                                                            TestProcessor::mixIndex + (block / 4) % 2, false), true);

            // Posting happens before the trap exists, so only the block's handling of the request
            // is measured.
            AllocationTrap trap;
            processor.processBlock (buffer, midi);
            allocations += trap.count();
        }

        EXPECT_EQ (allocations, 0) << "play mode " << playMode;
        EXPECT_GT (sink.items.count(), 0);
        const auto& learned = processor.getMidiLearnMap();
        // Either target is accepted, because the requests alternate between the two.
        EXPECT_TRUE (learned.controllerFor (TestProcessor::mixIndex) >= 0
                     || learned.controllerFor (TestProcessor::mixIndex + 1) >= 0);

        // The sink was declared after the processor, so it is destroyed first; detaching here
        // leaves the processor holding no pointer to it.
        processor.setParameterSink (nullptr);
    }
}

TEST (ProcessorAllocation, TheTrapSeesAnAllocation)
{
    if (! AllocationTrap::isAvailable())
        GTEST_SKIP() << "the allocation trap is not installed in sanitizer builds";

    // Volatile, so the compiler cannot drop the pairs.
    static void* volatile escaped = nullptr;

    AllocationTrap trap;
    // One new[] and one malloc, each released at once; these are the two allocations the
    // expectation counts.
    escaped = new int[4];
    delete[] static_cast<int*> (escaped);
    escaped = std::malloc (16);
    std::free (escaped);

    EXPECT_EQ (trap.count(), 2);
}
