/*
 * Checks the product processor: parameter registration order and the ports the editor reads,
 * program zero's start values, how "Used Wave" steps rebind the oscillator, how a host block is
 * cut into render pieces, which bus layouts are accepted, that warmed-up blocks allocate nothing,
 * and that host automation on another thread leaves every output sample finite. PieceRecorder
 * overrides renderTone to log each piece's start and length, then renders through the base class,
 * so the output stays that of the plain processor.
 */
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/product/AudioProcessor.h"
#include "support/AllocationTrap.h"

namespace
{
    // Records the pieces the product renders; otherwise the product itself.
    class PieceRecorder : public zb::AudioProcessor
    {
    public:
        // One (start, length) pair per renderTone call, in call order; a test clears it just
        // before the block it measures.
        std::vector<std::pair<int, int>> pieces;

    protected:
        void renderTone (zb::ToneBase* toneToRender, juce::AudioBuffer<float>& buffer, int start, int length) override
        {
            pieces.emplace_back (start, length);
            // Forwarding keeps the audio real, so sample-exact checks on the same block still
            // hold.
            AudioProcessor::renderTone (toneToRender, buffer, start, length);
        }
    };

    enum { loopLength = 0, usedWave = 1, mix = 16 };
}

class AudioProcessorTest : public testing::Test
{
protected:
    void process (zb::AudioProcessor& p, juce::AudioBuffer<float>& buffer)
    {
        // No MIDI, so only parameter state shapes the block.
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
    }

    PieceRecorder processor;
};

TEST_F (AudioProcessorTest, RegistersTheParametersInTheirStoredOrder)
{
    // 1224 = 24 leading parameters plus 10 waves × 40 points × 3 values (X, Y, Type).
    EXPECT_EQ (processor.getParameterCount(), 1224);
    EXPECT_EQ (processor.portAt (0)->name, "Loop Length");
    EXPECT_EQ (processor.portAt (16)->name, "Mix");
    EXPECT_EQ (processor.portAt (1223)->name, "Wave10.40 Type");

    // The ports the editor reads are the registered ones.
    EXPECT_EQ (processor.loopLengthPort, processor.portAt (0));
    EXPECT_EQ (processor.usedWavePort, processor.portAt (1));
    EXPECT_EQ (processor.visibleWavePort, processor.portAt (2));
    EXPECT_EQ (processor.speedTypePort, processor.portAt (4));
    EXPECT_EQ (processor.speedPort, processor.portAt (5));
    EXPECT_EQ (processor.midiInPort, processor.portAt (8));
    EXPECT_EQ (processor.midiInNotePort, processor.portAt (11));
    EXPECT_EQ (processor.scopeZoomPort, processor.portAt (14));
    EXPECT_EQ (processor.mixPort, processor.portAt (16));
    // No MIDI-out parameter is registered, so both ports stay null.
    EXPECT_EQ (processor.midiOutPort, nullptr);
    EXPECT_EQ (processor.midiOutChannelPort, nullptr);

    // Wave w, point p: X at 24 + 600 h + 60 (w - 1) + 3 (p - 1 - 20 h), then Y, then Type.
    EXPECT_EQ (processor.pointPorts[0][0][0], processor.portAt (24));
    EXPECT_EQ (processor.pointPorts[0][2][0], processor.portAt (26));
    EXPECT_EQ (processor.pointPorts[1][0][0], processor.portAt (84));
    // Point 21 of wave 1 comes after the first 20 points of all ten waves: 24 + 600 × 1 + 60 × 0 +
    // 3 × 0 = 624.
    EXPECT_EQ (processor.pointPorts[0][0][20], processor.portAt (624));
    // Wave 10, point 40: X at 24 + 600 + 540 + 3 × 19 = 1221, so its Type is 1223, the last index.
    EXPECT_EQ (processor.pointPorts[9][2][39], processor.portAt (1223));
}

TEST_F (AudioProcessorTest, StartsWithProgramZero)
{
    const struct { int index; float value; } cases[] = {
        { 0, 12.0f / 18.0f }, { 1, 0.0f }, { 3, 1.0f }, { 8, 0.0f }, { 9, 1.0f / 17.0f },
        { 14, 5.0f / 13.0f }, { 16, 1.0f }, { 6, 0.0f }, { 12, 0.0f }, { 17, 0.0f }, { 23, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (processor.getParameterValue (c.index), c.value) << c.index;

    EXPECT_EQ (processor.getUsedWave(), 0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getNoteFilter(), -1);
}

TEST_F (AudioProcessorTest, UsedWaveRebindsTheOscillatorOnceAStepChanges)
{
    processor.setParameterValue (usedWave, 0.35f, false);
    // 0.35 falls in step 3; 1.0 below reaches step 9, the last wave.
    EXPECT_EQ (processor.getUsedWave(), 3);

    // 0.34 is still step 3: not a change.
    processor.setUsedWave (7);
    processor.setParameterValue (usedWave, 0.34f, false);
    EXPECT_EQ (processor.getUsedWave(), 7);

    processor.setParameterValue (usedWave, 1.0f, false);
    EXPECT_EQ (processor.getUsedWave(), 9);
}

TEST_F (AudioProcessorTest, ABlockOf1000IsRenderedAsPiecesOf512And488)
{
    // At "Mix" 0 both gains are exactly 1: every sample must come back to its own place.
    processor.setParameterValue (mix, 0.0f, false);
    // One host block of 1000 samples, which the processor still renders in pieces of at most 512.
    processor.prepareToPlay (44100.0, 1000);
    juce::AudioBuffer<float> warmUp (2, 1000);
    warmUp.clear();

    // The smoother glides to the new "Mix" first.
    for (int i = 0; i < 100; ++i)
        process (processor, warmUp);

    // (c × 1000 + i) / 4096 gives each sample a distinct value that is exact in float, so any
    // sample moved or scaled shows.
    juce::AudioBuffer<float> buffer (2, 1000);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1000; ++i)
            buffer.setSample (c, i, (float) (c * 1000 + i) / 4096.0f);

    const juce::AudioBuffer<float> input (buffer);
    processor.pieces.clear();
    process (processor, buffer);

    // 1000 = 512 + 488: pieces are cut at 512.
    const std::vector<std::pair<int, int>> expected { { 0, 512 }, { 512, 488 } };
    EXPECT_EQ (processor.pieces, expected);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i)) << c << ", " << i;
}

TEST_F (AudioProcessorTest, OnlyStereoLayoutsAreAccepted)
{
    juce::AudioProcessor::BusesLayout stereo, mono, mixed;
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    mixed.inputBuses.add (juce::AudioChannelSet::mono());
    mixed.outputBuses.add (juce::AudioChannelSet::stereo());

    // Only stereo in and stereo out pass; a mono input is refused even with a stereo output.
    EXPECT_TRUE (processor.checkBusesLayoutSupported (stereo));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (mono));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (mixed));
}

TEST_F (AudioProcessorTest, BlocksAllocateNothing)
{
    if (! zb::test::AllocationTrap::isAvailable())
        GTEST_SKIP() << "no allocation trap in sanitizer builds";

    processor.prepareToPlay (44100.0, 4096);
    juce::AudioBuffer<float> buffer (2, 4096);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.ensureSize (4096);

    // Every wave is built once before the measured blocks.
    for (int i = 0; i < 40; ++i)
        processor.processBlock (buffer, midi);

    zb::test::AllocationTrap trap;

    // Sizes cover a full block, one sample, either side of 512, two pieces and an empty block.
    for (int block : { 4096, 1, 511, 513, 1000, 0 })
    {
        // The piece refers to the existing channel data, so making it allocates no sample memory
        // inside the trap.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, block);
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
        // Odd and even sizes alternate the wave, so a rebind happens inside the trap.
        processor.setParameterValue (usedWave, block % 2 == 0 ? 0.0f : 0.5f, false);
        processor.setParameterValue (mix, (float) (block % 7) / 7.0f, false);
        processor.processBlock (piece, midi);
    }

    EXPECT_EQ (trap.count(), 0);
}

TEST (AudioProcessorConcurrencyTest, HostAutomationRacesBlocksSafely)
{
    zb::AudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    std::atomic<bool> done { false };

    std::thread automation ([&] {
        for (int i = 0; !done.load(); ++i)
        {
            // The automation thread writes as fast as it can while the loop below renders; values
            // cycle through each parameter's range.
            processor.setParameterValue (usedWave, (float) (i % 10) / 10.0f, false);
            processor.setParameterValue (mix, (float) (i % 5) / 4.0f, false);
            processor.setParameterValue (9, (float) (i % 17) / 17.0f, false);   // "Midi In Channel"
            processor.setParameterValue (10, (float) (i % 12) / 12.0f, false);  // "Midi In Octave"
        }
    });

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int block = 0; block < 400; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (c, i, 0.5f);

        midi.clear();
        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
    }

    // The thread captures the processor by reference, so it is stopped and joined before the
    // processor goes out of scope.
    done.store (true);
    automation.join();
}
