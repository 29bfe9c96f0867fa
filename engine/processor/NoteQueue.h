#pragma once

#include <array>
#include <atomic>

#include "engine/processor/NoteEvent.h"

namespace zb
{

// The note events still to be handled, kept in position order so that no piece
// between two events can have a negative length, even when an event carried
// over from an earlier block lies after a new one. Events at one position keep
// their arrival order. The capacity is fixed: an event that finds the queue
// full is dropped and counted.
//
// Threads: the audio thread only; droppedCount may be read from anywhere.
class NoteQueue
{
public:
    static constexpr int capacity = 1024;

    NoteQueue() = default;
    virtual ~NoteQueue() = default;

    NoteQueue (const NoteQueue&) = delete;
    NoteQueue& operator= (const NoteQueue&) = delete;

    // Inserts after every queued event at or before its position. A negative
    // position counts as 0. False when the queue was full.
    bool add (const NoteEvent& event) noexcept;

    bool isEmpty() const noexcept          { return count == 0; }
    int size() const noexcept              { return count; }
    const NoteEvent& front() const noexcept { return events[(std::size_t) head]; }
    const NoteEvent& at (int i) const noexcept { return events[slot (i)]; }
    void popFront() noexcept;

    // Every queued position moves back by this many samples (the sub-block just rendered).
    void shiftPositions (int samples) noexcept;

    void clear() noexcept                  { head = 0; count = 0; }

    int droppedCount() const noexcept      { return dropped.load (std::memory_order_relaxed); }

private:
    std::size_t slot (int i) const noexcept { return (std::size_t) ((head + i) % capacity); }

    std::array<NoteEvent, capacity> events {};
    int head = 0;
    int count = 0;
    std::atomic<int> dropped { 0 };
};

} // namespace zb
