/*
 * Exercises MidiPortsProcessor through a processor that has only the four MIDI input parameters,
 * and a device layer that records each open and close. Setting the Midi In parameter drives device
 * switching. The tests check step counts, close-before-open ordering, the error event for a device
 * that fails to open, and that a change made on another thread waits for applyPendingInputChange.
 * Device messages enter through the callback and are moved into the host buffer by mergeInputMidi
 * at the block start. The tests cover channel and note filtering, the bounded hand-over,
 * discarding, the leftovers of a closed device, and the callback running across threads.
 */
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventIds.h"
#include "engine/midi/MidiPortsProcessor.h"
#include "engine/processor/AudioProcessorNotesBase.h"
#include "support/RecordingResponder.h"

namespace
{
    // Each device's identifier is its name plus "-id", so a list of names alone is enough to build
    // the devices.
    juce::Array<juce::MidiDeviceInfo> devices (std::initializer_list<const char*> names)
    {
        juce::Array<juce::MidiDeviceInfo> list;

        for (const char* name : names)
            list.add (juce::MidiDeviceInfo (name, juce::String (name) + "-id"));

        return list;
    }

    // The device layer without hardware: records what is opened and closed,
    // and fails for a device named "Broken".
    class FakeDeviceMidiPorts : public zb::MidiPortsProcessor
    {
    public:
        using MidiPortsProcessor::MidiPortsProcessor;

        std::vector<juce::String> log;
        std::thread::id openedOn;

    protected:
        // The calling thread is recorded before anything else, so the cross-thread test can see
        // where the open ran even when it fails.
        bool openDevice (const juce::MidiDeviceInfo& device, juce::MidiInputCallback&) override
        {
            openedOn = std::this_thread::get_id();

            // Only "Broken" fails, which lets tests drive the error path without hardware.
            if (device.name == "Broken")
            {
                log.push_back ("fail " + device.name);
                return false;
            }

            log.push_back ("open " + device.name);
            // Kept so that closeDevice can log which device it closes.
            openName = device.name;
            return true;
        }

        void closeDevice() override { log.push_back ("close " + openName); }

    private:
        juce::String openName;
    };

    // A processor with only the four MIDI input parameters, at indices 0..3.
    class MidiInProcessor : public zb::AudioProcessorNotesBase
    {
    public:
        // The Midi In step count comes from the device list given to the ports object (three
        // devices give 4 steps), so the list is supplied here at construction.
        explicit MidiInProcessor (juce::Array<juce::MidiDeviceInfo> list)
        {
            // midiPorts keeps a typed pointer to the fake so tests can read its log and call its
            // methods.
            midiPorts = new FakeDeviceMidiPorts (*this, std::move (list));
            setMidiPortsProcessor (midiPorts);
            midiPorts->addMidiInParameters();
        }

        juce::AudioProcessorEditor* createEditor() override { return nullptr; }

        FakeDeviceMidiPorts* midiPorts = nullptr;

    protected:
        // Nothing is rendered, since these tests look only at MIDI and parameters.
        void renderTone (zb::ToneBase*, juce::AudioBuffer<float>&, int, int) override {}
    };

    // Parameter indices in the order addMidiInParameters adds them, as the names test confirms.
    enum { midiIn = 0, midiInChannel = 1, midiInOctave = 2, midiInNote = 3 };

    juce::MidiMessage noteOn (int channel, int note) { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100); }
}

class MidiPortsProcessorTest : public testing::Test
{
protected:
    // Each test builds a fresh processor and listens for errorBox text events, which is how an
    // unopenable device is reported.
    void makeProcessor (std::initializer_list<const char*> names)
    {
        processor = std::make_unique<MidiInProcessor> (devices (names));
        processor->dispatcher->subscribe (&errors, zb::EventType::text, zb::StringId::errorBox);
    }

    FakeDeviceMidiPorts& ports() { return *processor->midiPorts; }

    // "Midi In" to a step, as the host would set it.
    void selectInput (int step, bool force = false)
    {
        // Midi In has one step per device plus one for none, so step 0 opens nothing and step n
        // opens the nth device in the list.
        const int steps = processor->portAt (midiIn)->steps;
        // force models a program load, where the same value is applied again even when it has not
        // changed.
        processor->setParameterValue (midiIn, zb::StepRule::valueOf (step, steps), force);
    }

    // Calls the device callback directly, as a MIDI thread would, with no source device.
    void send (const juce::MidiMessage& message) { ports().getCallback().handleIncomingMidiMessage (nullptr, message); }

    std::unique_ptr<MidiInProcessor> processor;
    zb::test::DeliveryLog errorLog;
    // Declared after errorLog so the log it writes to is constructed first.
    zb::test::RecordingResponder errors { "errors", errorLog };
};

TEST_F (MidiPortsProcessorTest, MidiInHasOneStepPerDeviceAfterTheHost)
{
    makeProcessor ({ "Keys", "Pads", "Virtual" });
    // Three devices plus the no-device step give 4.
    EXPECT_EQ (processor->portAt (midiIn)->steps, 4);
    EXPECT_EQ (processor->portAt (midiIn)->name, "Midi In");
    EXPECT_EQ (ports().inputDeviceNames(), juce::StringArray ({ "Keys", "Pads", "Virtual" }));

    // Channel has 17 steps, 0 for all channels and then 1 to 16, as the channel filter test shows;
    // octave and note have 12 each.
    const struct { int index; const char* name; int steps; } others[] = {
        { midiInChannel, "Midi In Channel", 17 }, { midiInOctave, "Midi In Octave", 12 }, { midiInNote, "Midi In Note", 12 },
    };

    for (const auto& p : others)
    {
        EXPECT_EQ (processor->portAt (p.index)->name, p.name);
        EXPECT_EQ (processor->portAt (p.index)->steps, p.steps);
    }
}

TEST_F (MidiPortsProcessorTest, WithoutDevicesMidiInIsZeroWhateverIsSet)
{
    // One step: the last step would read 1.0 by the step rule, and a program
    // stored here would open the last device on a machine that has some.
    makeProcessor ({});
    EXPECT_EQ (processor->portAt (midiIn)->steps, 1);

    // Even 1.0, which would be the last step of a multi-step parameter, reads back as 0.
    for (float value : { 0.0f, 0.5f, 1.0f })
    {
        processor->setParameterValue (midiIn, value, true);
        EXPECT_EQ (processor->getParameterValue (midiIn), 0.0f) << value;
    }

    // Stores the program, then reads back the float saved for Midi In at its place in the state
    // block.
    processor->storeCurrentProgram();
    juce::MemoryBlock program;
    processor->getCurrentProgramStateInformation (program);
    float stored = -1.0f;
    // memcpy avoids assuming any alignment or type for the raw bytes.
    std::memcpy (&stored, static_cast<const char*> (program.getData()) + 28 + 4 * midiIn, 4);
    EXPECT_EQ (stored, 0.0f);
    // No device was opened or closed at any point.
    EXPECT_TRUE (ports().log.empty());
    EXPECT_TRUE (ports().noMidiInput());
}

TEST_F (MidiPortsProcessorTest, SwitchingDevicesClosesTheOldOneFirst)
{
    makeProcessor ({ "Keys", "Pads" });
    // Step 2 opens Pads; step 1 closes it before opening Keys; step 0 closes Keys and opens
    // nothing.
    selectInput (2);
    EXPECT_FALSE (ports().noMidiInput());
    selectInput (1);
    selectInput (0);
    EXPECT_TRUE (ports().noMidiInput());

    // A forced program load applies the same device again: it is reopened.
    selectInput (1, true);
    selectInput (1, true);

    // Each forced selection of step 1 closes whatever is open first, so the second one logs close
    // Keys followed by open Keys.
    const std::vector<juce::String> expected { "open Pads", "close Pads", "open Keys", "close Keys",
                                               "open Keys", "close Keys", "open Keys" };
    EXPECT_EQ (ports().log, expected);
    EXPECT_TRUE (errorLog.empty());
}

TEST_F (MidiPortsProcessorTest, ADeviceThatCannotBeOpenedSaysSoEachTime)
{
    makeProcessor ({ "Keys", "Broken" });
    // Broken is selected twice, the second time forced, and both attempts must raise an error
    // event.
    selectInput (2);
    selectInput (2, true);

    ASSERT_EQ (errorLog.size(), 2u);
    EXPECT_EQ (errorLog[0].text, "Error\nCannot open this MIDI port. Please choose another MIDI port.");
    EXPECT_TRUE (ports().noMidiInput());
    // The parameter keeps the chosen step.
    EXPECT_EQ (processor->portAt (midiIn)->stepIndex(), 2);

    // Host MIDI is untouched.
    juce::MidiBuffer host;
    // A host note at sample 5 shows that, with no device open, merging and finishing leave host
    // MIDI alone.
    host.addEvent (noteOn (1, 60), 5);
    ports().mergeInputMidi (host);
    juce::AudioBuffer<float> audio (2, 16);
    ports().finishMidi (audio, host);
    EXPECT_EQ (host.getNumEvents(), 1);
}

TEST_F (MidiPortsProcessorTest, JuceReportsAnUnknownDeviceAsUnopenable)
{
    // The real device layer: no such ALSA port exists.
    struct RealProcessor : zb::AudioProcessorNotesBase
    {
        RealProcessor()
        {
            // The plain MidiPortsProcessor opens through JUCE; no port called "Nowhere" exists, so
            // the open fails.
            midiPorts = new zb::MidiPortsProcessor (*this, devices ({ "Nowhere" }));
            setMidiPortsProcessor (midiPorts);
            midiPorts->addMidiInParameters();
        }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        void renderTone (zb::ToneBase*, juce::AudioBuffer<float>&, int, int) override {}
        zb::MidiPortsProcessor* midiPorts;
    } realProcessor;

    zb::test::DeliveryLog log;
    zb::test::RecordingResponder responder ("errors", log);
    realProcessor.dispatcher->subscribe (&responder, zb::EventType::text, zb::StringId::errorBox);
    // With one device there are two steps, so 1.0 selects "Nowhere", here without force.
    realProcessor.setParameterValue (midiIn, 1.0f, false);

    // Exactly one errorBox event, and no input is left open.
    EXPECT_EQ (log.size(), 1u);
    EXPECT_TRUE (realProcessor.midiPorts->noMidiInput());
}

TEST_F (MidiPortsProcessorTest, ChannelFilterPassesOnlyItsChannel)
{
    makeProcessor ({ "Keys" });
    selectInput (1);

    const auto clock = juce::MidiMessage::midiClock();
    // Step 0 passes everything, including clock, which has no channel; step n passes only channel
    // n and drops clock.
    const struct { int channelStep; juce::MidiMessage message; bool passes; } cases[] = {
        { 0, noteOn (3, 60), true },
        { 0, noteOn (9, 61), true },
        { 0, clock, true },
        { 3, noteOn (3, 62), true },
        { 3, juce::MidiMessage::controllerEvent (3, 7, 100), true },
        { 3, noteOn (4, 63), false },
        { 3, clock, false },
        { 16, noteOn (16, 64), true },
        { 16, noteOn (1, 65), false },
    };

    for (const auto& c : cases)
    {
        // Forced so each case applies its step even when it matches the previous case.
        processor->setParameterValue (midiInChannel, zb::StepRule::valueOf (c.channelStep, 17), true);
        send (c.message);
        juce::MidiBuffer host;
        ports().mergeInputMidi (host);
        // Each case merges into a fresh host buffer, so the count reflects only that case's
        // message.
        EXPECT_EQ (host.getNumEvents(), c.passes ? 1 : 0) << "channel step " << c.channelStep << ", " << c.message.getDescription();
    }
}

TEST_F (MidiPortsProcessorTest, OctaveAndNoteSetTheNoteFilter)
{
    makeProcessor ({});
    // From these rows, note = 12 × (octave step − 1) + note step, e.g. 12 × 5 + 9 = 69; octave
    // step 0 means all notes, and any result past 127 means all notes as well.
    const struct { int octave; int note; int filter; } cases[] = {
        { 0, 5, -1 },    // "All Notes"
        { 1, 0, 0 },     // octave -2, C
        { 6, 9, 69 },    // A 440
        { 11, 7, 127 },  // G of octave 8, the last MIDI note
        { 11, 8, -1 }, { 11, 9, -1 }, { 11, 10, -1 }, { 11, 11, -1 },  // beyond 127: every note passes
    };

    for (const auto& c : cases)
    {
        // The note is set before the octave, and getNoteFilter is read only after both.
        processor->setParameterValue (midiInNote, zb::StepRule::valueOf (c.note, 12), true);
        processor->setParameterValue (midiInOctave, zb::StepRule::valueOf (c.octave, 12), true);
        EXPECT_EQ (processor->getNoteFilter(), c.filter) << "octave " << c.octave << ", note " << c.note;
    }
}

TEST_F (MidiPortsProcessorTest, DeviceMessagesMergeOnceAtTheBlockStartInArrivalOrder)
{
    makeProcessor ({ "Keys" });
    selectInput (1);
    // Channel step 0 lets every channel through, including the controller on channel 2.
    processor->setParameterValue (midiInChannel, 0.0f, true);

    send (noteOn (1, 60));
    send (juce::MidiMessage::controllerEvent (2, 1, 64));
    send (noteOn (1, 62));

    // Host events sit at samples 0 and 100; device messages are expected at sample 0 after the
    // host's own event there, in the order they arrived.
    juce::MidiBuffer host;
    host.addEvent (noteOn (5, 30), 0);
    host.addEvent (noteOn (5, 31), 100);
    ports().mergeInputMidi (host);

    std::vector<std::pair<int, int>> seen;  // position, second byte

    for (const auto metadata : host)
        seen.emplace_back (metadata.samplePosition, metadata.data[1]);

    const std::vector<std::pair<int, int>> expected { { 0, 30 }, { 0, 60 }, { 0, 1 }, { 0, 62 }, { 100, 31 } };
    EXPECT_EQ (seen, expected);

    juce::MidiBuffer next;
    // A second merge gets nothing, because each message is merged only once.
    ports().mergeInputMidi (next);
    EXPECT_TRUE (next.isEmpty());

    // With a device open the block ends with an empty MIDI buffer.
    juce::AudioBuffer<float> audio (2, 16);
    // With a device open, finishMidi leaves the host buffer empty.
    ports().finishMidi (audio, host);
    EXPECT_TRUE (host.isEmpty());
}

TEST_F (MidiPortsProcessorTest, AClosedDevicesLeftoversNeverPlay)
{
    makeProcessor ({ "Keys", "Pads" });
    selectInput (1);
    send (noteOn (1, 60));
    selectInput (2);            // switched before any block took the note
    send (noteOn (1, 61));

    juce::MidiBuffer host;
    ports().mergeInputMidi (host);
    ASSERT_EQ (host.getNumEvents(), 1);
    // Only note 61 arrives, so the note still waiting from Keys was dropped when Pads opened.
    EXPECT_EQ ((*host.begin()).data[1], 61);

    send (noteOn (1, 62));
    // Step 0 closes Pads while note 62 is waiting; neither this merge nor one after reopening Pads
    // may surface it.
    selectInput (0);
    ports().mergeInputMidi (host);
    selectInput (2);
    juce::MidiBuffer later;
    ports().mergeInputMidi (later);
    EXPECT_TRUE (later.isEmpty());
}

TEST_F (MidiPortsProcessorTest, TheHandOverHoldsAFixedNumberAndMergesABoundedShare)
{
    makeProcessor ({ "Keys" });
    selectInput (1);
    // Ten more than the hand-over holds, so the last ten sends are refused.
    const int total = zb::MidiInputCallback::capacity + 10;

    for (int i = 0; i < total; ++i)
        send (juce::MidiMessage::controllerEvent (1, i % 128, (i / 128) % 128));

    int merged = 0, expectedIndex = 0;

    while (true)
    {
        juce::MidiBuffer host;
        ports().mergeInputMidi (host);

        if (host.isEmpty())
            break;

        // Each merge moves at most maxMessagesPerBlock messages, so draining takes several blocks.
        EXPECT_LE (host.getNumEvents(), zb::MidiPortsProcessor::maxMessagesPerBlock);

        for (const auto metadata : host)
        {
            EXPECT_EQ (metadata.data[1] + 128 * metadata.data[2], expectedIndex);
            ++expectedIndex;
            ++merged;
        }
    }

    // The ring kept the first ones; the newest were dropped.
    EXPECT_EQ (merged, zb::MidiInputCallback::capacity);
}

TEST_F (MidiPortsProcessorTest, WaitingMessagesAreDroppedWhenTheHostResumes)
{
    makeProcessor ({ "Keys" });
    selectInput (1);
    send (noteOn (1, 60));
    // Models the host resuming: a note that is waiting must not play in the next block.
    ports().discardInputMidi();

    juce::MidiBuffer host;
    ports().mergeInputMidi (host);
    EXPECT_TRUE (host.isEmpty());
}

TEST_F (MidiPortsProcessorTest, AChangeFromAnotherThreadOpensOnTheMessageThread)
{
    makeProcessor ({ "Keys" });
    // A change made on a thread other than the message thread only records the choice; the open
    // waits.
    std::thread host ([this] { selectInput (1); });
    host.join();

    // Nothing happened on the host's thread.
    EXPECT_TRUE (ports().log.empty());
    EXPECT_TRUE (ports().noMidiInput());

    // The timer's work, on the message thread (this one).
    ports().applyPendingInputChange();
    // The open happens here, on the calling thread.
    EXPECT_EQ (ports().log, std::vector<juce::String> { "open Keys" });
    EXPECT_EQ (ports().openedOn, std::this_thread::get_id());
    EXPECT_FALSE (ports().noMidiInput());
}

// Producer, channel setter and consumer run at the same time; every message must arrive as three
// bytes with a controller status, and indices must strictly increase.
TEST (MidiPortsConcurrencyTest, MessagesCrossFromTheMidiThreadWholeAndInOrder)
{
    zb::MidiInputCallback callback;
    callback.setChannel (0);
    constexpr int total = 20000;
    std::atomic<bool> done { false };

    std::thread midiThread ([&] {
        for (int i = 0; i < total; ++i)
        {
            // i is spread over channel (i % 16 + 1), controller ((i / 16) % 128) and value ((i /
            // 2048) % 128), so the reader rebuilds it as (channel − 1) + 16 × controller + 2048 ×
            // value.
            callback.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1 + i % 16, (i / 16) % 128, (i / 2048) % 128));

            // Yields now and then so the reader gets to run while messages are still arriving.
            if (i % 64 == 0)
                std::this_thread::yield();
        }

        done.store (true);
    });

    // Setting the channel again to its current value adds contention on the channel state without
    // changing what passes.
    std::thread channelThread ([&] {
        // "Midi In Channel" set again and again to what it is.
        while (! done.load())
            callback.setChannel (0);
    });

    juce::MidiBuffer block;
    // Reserves room up front for the 128 messages each take may add.
    block.ensureSize (4096);
    int received = 0, last = -1;
    bool intact = true, ordered = true;

    for (;;)
    {
        // done is read before the take, so stopping on an empty block happens only once the
        // producer had finished before that take, with nothing left to collect.
        const bool finished = done.load();
        block.clear();
        // Takes at most 128 messages each time round.
        callback.takeMessages (block, 128);

        for (const auto metadata : block)
        {
            const int status = metadata.data[0];
            const int index = (status & 0x0f) + 16 * metadata.data[1] + 2048 * metadata.data[2];
            intact = intact && metadata.numBytes == 3 && (status & 0xf0) == 0xb0;
            // A strict increase catches reordering and duplicates; gaps are allowed because a full
            // hand-over drops messages.
            ordered = ordered && index > last;
            last = index;
            ++received;
        }

        if (finished && block.isEmpty())
            break;
    }

    midiThread.join();
    channelThread.join();
    EXPECT_TRUE (intact);
    EXPECT_TRUE (ordered);
    EXPECT_GT (received, 0);
    // Drops can lower the count, but it must not exceed what was sent.
    EXPECT_LE (received, total);
}
