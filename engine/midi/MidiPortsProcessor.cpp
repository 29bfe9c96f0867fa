/*
 * Runs the optional MIDI input device. It registers the four Midi In parameters and turns their
 * changes into a pending device request, a channel setting or a note filter. Device requests from
 * other threads wait in requestedStep and requestPending until the 50 ms timer applies them on the
 * message thread, where all opening and closing happens. Each block, the audio thread either
 * merges waiting device messages into the host's MIDI or, with no device open, discards them.
 * finishMidi clears the host buffer while a device is open.
 */
#include "engine/midi/MidiPortsProcessor.h"

#include "engine/events/EventIds.h"
#include "engine/processor/AudioProcessorBase.h"
#include "engine/processor/AudioProcessorNotesBase.h"

namespace zb
{

namespace
{
    // Fast enough that a device chosen by automation opens before anyone
    // plays a note on it, and no faster than the product's other timers.
    constexpr int pendingChangeIntervalMs = 50;

    // Step 0 passes every channel, and steps 1 to 16 select one channel.
    constexpr int channelSteps = 17;
    // Octave step 0 turns the note filter off (see updateNoteFilter).
    constexpr int octaveSteps = 12;
    constexpr int noteSteps = 12;
}

const juce::String MidiPortsProcessor::cannotOpenText = "Error\nCannot open this MIDI port. Please choose another MIDI port.";

MidiPortsProcessor::MidiPortsProcessor (AudioProcessorBase& owner)
    : MidiPortsProcessor (owner, juce::MidiInput::getAvailableDevices())
{
}

MidiPortsProcessor::MidiPortsProcessor (AudioProcessorBase& owner, juce::Array<juce::MidiDeviceInfo> devices)
    : AudioProcessorMixin (owner),
      inputDevices (std::move (devices)),
      callback (std::make_unique<MidiInputCallback>())
{
    startTimer (pendingChangeIntervalMs);
}

MidiPortsProcessor::~MidiPortsProcessor()
{
    stopTimer();
    closeMidiInput();
}

void MidiPortsProcessor::addMidiInParameters()
{
    // There is one step per device plus step 0, which uses the host's MIDI only. For example,
    // three devices give four steps.
    midiInPort = processor->addSteppedParameter ("Midi In", inputDevices.size() + 1);
    midiInChannelPort = processor->addSteppedParameter ("Midi In Channel", channelSteps);
    midiInOctavePort = processor->addSteppedParameter ("Midi In Octave", octaveSteps);
    midiInNotePort = processor->addSteppedParameter ("Midi In Note", noteSteps);
}

juce::StringArray MidiPortsProcessor::inputDeviceNames()
{
    juce::StringArray names;

    for (const auto& device : inputDevices)
        names.add (device.name);

    return names;
}

void MidiPortsProcessor::onParameterChanged (int index, int step)
{
    auto matches = [index] (const ParameterPort* port) { return port != nullptr && port->parameterIndex == index; };

    if (matches (midiInPort))
    {
        // The step is stored before the flag is released, so whoever acquires the flag in
        // applyPendingInputChange reads this step.
        requestedStep.store (step, std::memory_order_relaxed);
        requestPending.store (true, std::memory_order_release);

        if (juce::MessageManager::existsAndIsCurrentThread())
            applyPendingInputChange();
    }
    else if (matches (midiInChannelPort))
    {
        callback->setChannel (step);
    }
    else if (matches (midiInOctavePort) || matches (midiInNotePort))
    {
        updateNoteFilter();
    }
}

void MidiPortsProcessor::applyPendingInputChange()
{
    // Every request is applied, the same step again included: a forced
    // program load reopens the device it names.
    if (requestPending.exchange (false, std::memory_order_acquire))
        openMidiInput (requestedStep.load (std::memory_order_relaxed));
}

void MidiPortsProcessor::timerCallback()
{
    applyPendingInputChange();
}

void MidiPortsProcessor::openMidiInput (int step)
{
    // Any open device is closed first, so step 0 or below leaves no device open.
    closeMidiInput();

    if (step <= 0)
        return;

    // Step n opens device n - 1. A step past the list, or a failed open, posts the error box
    // instead.
    if (step <= inputDevices.size() && openDevice (inputDevices.getReference (step - 1), *callback))
    {
        // inputOpen is set only after the device has started, which gates whether the audio thread
        // merges or discards.
        inputOpen.store (true, std::memory_order_release);
        return;
    }

    postString (StringId::errorBox, cannotOpenText);
}

bool MidiPortsProcessor::openDevice (const juce::MidiDeviceInfo& device, juce::MidiInputCallback& receiver)
{
    input = juce::MidiInput::openDevice (device.identifier, &receiver);

    if (input == nullptr)
        return false;

    input->start();
    return true;
}

void MidiPortsProcessor::closeDevice()
{
    if (input == nullptr)
        return;

    // Deleting the device waits for a callback that is still running.
    input->stop();
    input.reset();
}

void MidiPortsProcessor::closeMidiInput()
{
    // The exchange makes a second close a no-op. The generation advances only once the device can
    // no longer call back, so everything it pushed is treated as stale.
    if (inputOpen.exchange (false, std::memory_order_acq_rel))
    {
        closeDevice();
        callback->startNewGeneration();
    }
}

void MidiPortsProcessor::updateNoteFilter()
{
    // Only an owner that handles notes takes a note filter; otherwise nothing changes.
    auto* notes = dynamic_cast<AudioProcessorNotesBase*> (processor);

    if (notes == nullptr || midiInOctavePort == nullptr || midiInNotePort == nullptr)
        return;

    const int octave = midiInOctavePort->stepIndex();

    if (octave < 1)
    {
        notes->setNoteFilter (-1);
        return;
    }

    // For example, octave step 5 and note step 0 give 0 + 60 - 12 = 48. Any result above 127
    // switches the filter off.
    const int note = midiInNotePort->stepIndex() + 12 * octave - 12;
    notes->setNoteFilter (note <= 127 ? note : -1);
}

void MidiPortsProcessor::mergeInputMidi (juce::MidiBuffer& hostMidi)
{
    if (! inputOpen.load (std::memory_order_acquire))
    {
        // Whatever a closed device left behind must not play later.
        callback->discardMessages();
        return;
    }

    callback->takeMessages (hostMidi, maxMessagesPerBlock);
}

void MidiPortsProcessor::finishMidi (juce::AudioBuffer<float>&, juce::MidiBuffer& hostMidi)
{
    if (inputOpen.load (std::memory_order_acquire))
        hostMidi.clear();
}

bool MidiPortsProcessor::noMidiInput()
{
    return ! inputOpen.load (std::memory_order_acquire);
}

void MidiPortsProcessor::discardInputMidi()
{
    callback->discardMessages();
}

} // namespace zb
