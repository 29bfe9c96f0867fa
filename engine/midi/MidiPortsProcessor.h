#pragma once

#include <atomic>
#include <memory>

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include "engine/midi/MidiInputCallback.h"
#include "engine/processor/AudioProcessorMixin.h"

namespace zb
{

// The sub-processor that reads one MIDI input device of the computer besides
// the host's MIDI: the four "Midi In" parameters, the device list, the open
// device and the note filter.
//
// Threads:
// - Devices are opened and closed on the message thread only. A "Midi In"
//   change on another thread (host automation on the audio thread, program
//   loads on host threads) stores the requested step in atomics; a 50 ms timer
//   on the message thread applies it. On the message thread it applies at once.
// - `input` belongs to the message thread. The audio thread never touches it:
//   it reads `inputOpen` (atomic), and takes device messages from the
//   callback's ring, which lives as long as this object.
// - The channel filter and the processor's note filter are single atomic
//   values written by the thread that sets the parameter.
class MidiPortsProcessor : public AudioProcessorMixin, private juce::Timer
{
public:
    using ParameterPort = PortBase<1, 1>;

    // The device list is taken once: "Midi In" has one step per device plus
    // "In From Host", fixed for the life of the instance.
    explicit MidiPortsProcessor (AudioProcessorBase& owner);
    MidiPortsProcessor (AudioProcessorBase& owner, juce::Array<juce::MidiDeviceInfo> devices);
    ~MidiPortsProcessor() override;

    static const juce::String cannotOpenText;

    // Device messages merged into one block at most; the rest wait for the
    // next. Keeps the host's MIDI buffer within what it has room for.
    static constexpr int maxMessagesPerBlock = 128;

    void addMidiInParameters() override;
    juce::StringArray inputDeviceNames() override;
    void onParameterChanged (int index, int step) override;
    void mergeInputMidi (juce::MidiBuffer& hostMidi) override;
    void finishMidi (juce::AudioBuffer<float>& audio, juce::MidiBuffer& hostMidi) override;
    bool noMidiInput() override;
    bool noMidiOutput() override { return true; }

    // Audio thread, or while no block runs: drops the device messages that
    // arrived while the host was not processing, so they don't all play at once
    // when it starts again.
    void discardInputMidi();

    ParameterPort* getMidiInPort() const noexcept        { return midiInPort; }
    ParameterPort* getMidiInChannelPort() const noexcept { return midiInChannelPort; }
    ParameterPort* getMidiInOctavePort() const noexcept  { return midiInOctavePort; }
    ParameterPort* getMidiInNotePort() const noexcept    { return midiInNotePort; }

    MidiInputCallback& getCallback() noexcept { return *callback; }

    // Message thread: applies a "Midi In" change that arrived on another thread.
    void applyPendingInputChange();

protected:
    // The device layer, message thread only. openDevice opens and starts the
    // device and returns false when it cannot; closeDevice stops and deletes
    // it and returns only when it can no longer call back.
    virtual bool openDevice (const juce::MidiDeviceInfo& device, juce::MidiInputCallback& receiver);
    virtual void closeDevice();

private:
    void timerCallback() override;
    void openMidiInput (int step);
    void closeMidiInput();
    void updateNoteFilter();

    juce::Array<juce::MidiDeviceInfo> inputDevices;
    std::unique_ptr<MidiInputCallback> callback;
    std::unique_ptr<juce::MidiInput> input;
    std::atomic<bool> inputOpen { false };

    std::atomic<int> requestedStep { 0 };
    std::atomic<bool> requestPending { false };

    ParameterPort* midiInPort = nullptr;
    ParameterPort* midiInChannelPort = nullptr;
    ParameterPort* midiInOctavePort = nullptr;
    ParameterPort* midiInNotePort = nullptr;

    JUCE_DECLARE_NON_COPYABLE (MidiPortsProcessor)
};

} // namespace zb
