#include "engine/processor/NoteQueue.h"

namespace zb
{

bool NoteQueue::add (const NoteEvent& event) noexcept
{
    if (count == capacity)
    {
        dropped.fetch_add (1, std::memory_order_relaxed);
        return false;
    }

    NoteEvent item = event;

    if (item.position < 0)
        item.position = 0;

    // Walk back from the end over the events that lie later; host MIDI arrives
    // sorted, so this normally stops at once.
    int i = count;

    while (i > 0 && events[slot (i - 1)].position > item.position)
    {
        events[slot (i)] = events[slot (i - 1)];
        --i;
    }

    events[slot (i)] = item;
    ++count;
    return true;
}

void NoteQueue::popFront() noexcept
{
    if (count == 0)
        return;

    head = (head + 1) % capacity;
    --count;
}

void NoteQueue::shiftPositions (int samples) noexcept
{
    for (int i = 0; i < count; ++i)
        events[slot (i)].position -= samples;
}

} // namespace zb
