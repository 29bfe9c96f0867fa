/*
 * Drops device messages longer than three bytes or on the wrong channel, stamps the rest with the
 * current generation and pushes them into the ring. The audio thread pops them into the block's
 * MIDI, skipping any stamped before the latest generation.
 */
#include "engine/midi/MidiInputCallback.h"

#include <cstring>

namespace zb
{

void MidiInputCallback::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const int size = message.getRawDataSize();

    // Anything outside 1 to 3 bytes cannot fit the three-byte slot.
    if (size < 1 || size > 3)
        return;

    const std::uint8_t* data = message.getRawData();
    const int wanted = channel.load (std::memory_order_relaxed);

    if (wanted != 0)
    {
        // System messages (status 0xf0 and up) count as channel 0, so any set channel filters them
        // out. For example, status 0x93 is channel 4.
        const int messageChannel = data[0] >= 0xf0 ? 0 : (data[0] & 0x0f) + 1;

        if (messageChannel != wanted)
            return;
    }

    DeviceMessage item;
    item.generation = generation.load (std::memory_order_acquire);
    item.size = (std::uint8_t) size;
    std::memcpy (item.bytes, data, (std::size_t) size);
    fifo.push (item);
}

int MidiInputCallback::takeMessages (juce::MidiBuffer& destination, int maxMessages)
{
    // The generation is read once, and older stamps are skipped. Comparing by signed 32-bit
    // difference stays correct when the counter wraps.
    const auto current = generation.load (std::memory_order_acquire);
    DeviceMessage item;
    int taken = 0;

    // Bounded by the ring: every pass takes a message out of it.
    while (taken < maxMessages && fifo.pop (item))
    {
        // Newer than `current` is fine: a device opened while this loop runs.
        if ((std::int32_t) (item.generation - current) < 0)
            continue;

        destination.addEvent (item.bytes, item.size, 0);
        ++taken;
    }

    return taken;
}

void MidiInputCallback::discardWaitingMessages()
{
    DeviceMessage item;

    // The loop is capped at capacity so that a producer pushing at the same time cannot keep it
    // running.
    for (int i = 0; i < capacity && fifo.pop (item); ++i)
    {
    }
}

} // namespace zb
