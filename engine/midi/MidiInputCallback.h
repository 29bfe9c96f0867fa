#pragma once

#include <atomic>
#include <cstdint>

#include <juce_audio_devices/juce_audio_devices.h>

#include "engine/events/MultiProducerFifo.h"

namespace zb
{

// Receives the messages of an open MIDI input device and hands them to the
// audio thread, which merges them into the next block's MIDI.
//
// Threads: handleIncomingMidiMessage runs on the device's MIDI thread and
// pushes into a fixed ring that drops new messages when full; the audio
// thread is its one reader (takeMessages, discardMessages), so neither side
// ever waits or allocates. `channel` is written by whichever thread sets "Midi
// In Channel" and read by the MIDI thread (relaxed atomic). `generation` is
// advanced by the message thread after a device is closed; messages stamped
// with an older one are dropped by the reader.
class MidiInputCallback : public juce::MidiInputCallback
{
public:
    // Enough for far more than a MIDI cable can carry between two blocks.
    static constexpr int capacity = 1024;

    MidiInputCallback() = default;
    ~MidiInputCallback() override = default;

    // 0 passes every message; 1..16 only voice messages of that channel.
    void setChannel (int newChannel) noexcept { channel.store (newChannel, std::memory_order_relaxed); }
    int getChannel() const noexcept           { return channel.load (std::memory_order_relaxed); }

    // Message thread, once the previous device can no longer call back:
    // whatever it sent and no block has taken yet is not merged any more.
    void startNewGeneration() noexcept { generation.fetch_add (1, std::memory_order_release); }

    // MIDI thread. System-exclusive messages are dropped: nothing in the
    // plug-in reads them, and a slot holds a short message only.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    // Audio thread: adds up to maxMessages waiting messages to the block's
    // MIDI at position 0, in arrival order, and returns how many. The rest
    // stay for the next block.
    int takeMessages (juce::MidiBuffer& destination, int maxMessages);

    // Audio thread (or while no block runs): forgets every waiting message.
    // Without a device there are none, which this answers inline.
    void discardMessages()
    {
        if (fifo.hasItem())
            discardWaitingMessages();
    }

private:
    void discardWaitingMessages();

    struct DeviceMessage
    {
        std::uint32_t generation = 0;
        std::uint8_t size = 0;
        std::uint8_t bytes[3] {};
    };

    std::atomic<int> channel { 1 };
    std::atomic<std::uint32_t> generation { 0 };
    MultiProducerFifo<DeviceMessage, capacity> fifo;

    JUCE_DECLARE_NON_COPYABLE (MidiInputCallback)
};

} // namespace zb
