#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

// A bounded ring for exactly one writer thread and one reader thread. N + 1
// slots hold at most N items; a push into a full ring drops the new item.
//
// Threads: only the writer stores writeIndex, only the reader stores
// readIndex. Each side publishes its index with release after touching the
// slot and reads the other side's with acquire, so an item is complete before
// the reader sees it and a slot is vacated before the writer reuses it.
// Several writers must use zb::MultiProducerFifo instead.
template <typename T, int N>
class CircularFifo
{
public:
    static_assert (N >= 1, "a ring must hold at least one item");

    using ElementType = T;
    static constexpr int capacity = N;

    CircularFifo() = default;
    virtual ~CircularFifo() = default;

    CircularFifo (const CircularFifo&) = delete;
    CircularFifo& operator= (const CircularFifo&) = delete;

    // Writer thread. False when the ring was full and the item was dropped.
    bool push (const T& item)
    {
        const int write = writeIndex.load (std::memory_order_relaxed);
        const int next = increment (write);

        if (next == readIndex.load (std::memory_order_acquire))
            return false;

        slots[write] = item;
        writeIndex.store (next, std::memory_order_release);
        return true;
    }

    // Reader thread. False when the ring was empty. The slot is reset after the
    // item is moved out, so the writer never releases what an item referenced
    // (shared text, for instance) on its own thread.
    bool pop (T& item)
    {
        const int read = readIndex.load (std::memory_order_relaxed);

        if (read == writeIndex.load (std::memory_order_acquire))
            return false;

        item = std::move (slots[read]);
        slots[read] = T();
        readIndex.store (increment (read), std::memory_order_release);
        return true;
    }

    // Reader thread: nothing waiting right now.
    bool isEmpty() const noexcept
    {
        return readIndex.load (std::memory_order_relaxed) == writeIndex.load (std::memory_order_acquire);
    }

private:
    static constexpr int increment (int index) noexcept { return index == N ? 0 : index + 1; }

    std::atomic<int> writeIndex { 0 };
    T slots[static_cast<std::size_t> (N) + 1] {};
    std::atomic<int> readIndex { 0 };
};
