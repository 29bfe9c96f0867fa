#pragma once

#include <atomic>

#include "FixedLog.h"
#include "engine/processor/AudioProcessorMixin.h"

namespace zb::test
{

// Stands in for the MIDI ports: records the stepped-parameter hook, merges a
// prepared "device" message into the next block, and can claim an open output.
class StubMidiPortsProcessor : public AudioProcessorMixin
{
public:
    struct StepChange
    {
        int index = -1;
        int step = -1;
    };

    using AudioProcessorMixin::AudioProcessorMixin;

    void onParameterChanged (int index, int step) override { stepChanges.add ({ index, step }); }

    void mergeInputMidi (juce::MidiBuffer& midi) override
    {
        merges.fetch_add (1, std::memory_order_relaxed);

        if (hasDeviceMessage)
        {
            midi.addEvent (deviceMessage, devicePosition);
            hasDeviceMessage = false;
        }
    }

    void finishMidi (juce::AudioBuffer<float>&, juce::MidiBuffer&) override { finishes.fetch_add (1, std::memory_order_relaxed); }
    bool noMidiOutput() override { return ! outputOpen.load (std::memory_order_relaxed); }

    // Audio-thread state, set by the test between blocks.
    void queueDeviceMessage (const juce::MidiMessage& message, int position)
    {
        deviceMessage = message;
        devicePosition = position;
        hasDeviceMessage = true;
    }

    FixedLog<StepChange, 4096> stepChanges;
    std::atomic<long> merges { 0 };
    std::atomic<long> finishes { 0 };
    std::atomic<bool> outputOpen { false };

private:
    juce::MidiMessage deviceMessage;
    int devicePosition = 0;
    bool hasDeviceMessage = false;
};

} // namespace zb::test
