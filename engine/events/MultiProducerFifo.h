#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zb
{

// A bounded ring for any number of writer threads and one reader thread. It
// holds exactly N items: pushing the (N + 1)th before the reader takes one
// drops the new item, and items come out in the order their pushes claimed a
// slot. Nothing allocates after construction and no push ever waits for the
// reader or for another writer, so the audio thread may push.
//
// Threads: a writer claims a position by compare-and-swap on writePosition,
// fills the slot and publishes it by storing the slot's sequence with release.
// The one reader owns readPosition; it takes a slot only once its sequence
// says "published" (acquire), then hands the slot back to the writers with a
// release store of the sequence one lap ahead. A writer that has claimed a
// slot but not yet published it holds the reader back at that slot until it
// does; the reader never waits, it stops for this round.
template <typename T, int N>
class MultiProducerFifo
{
public:
    // With a single slot a published sequence would read as "free" again.
    static_assert (N >= 2, "a multi-producer ring needs at least two slots");

    using ElementType = T;
    static constexpr int capacity = N;

    MultiProducerFifo() noexcept
    {
        for (int i = 0; i < N; ++i)
            slots[i].sequence.store ((std::uint64_t) i, std::memory_order_relaxed);
    }

    MultiProducerFifo (const MultiProducerFifo&) = delete;
    MultiProducerFifo& operator= (const MultiProducerFifo&) = delete;

    // Any thread. False when the ring was full and the item was dropped.
    bool push (const T& item)
    {
        std::uint64_t position = writePosition.load (std::memory_order_relaxed);
        Slot* slot = nullptr;

        for (;;)
        {
            slot = &slots[position % (std::uint64_t) N];
            const std::uint64_t sequence = slot->sequence.load (std::memory_order_acquire);
            const auto lag = (std::int64_t) (sequence - position);

            if (lag == 0)
            {
                // On failure compare_exchange reloads position; another writer won the slot.
                if (writePosition.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
                    break;
            }
            else if (lag < 0)
            {
                return false;
            }
            else
            {
                position = writePosition.load (std::memory_order_relaxed);
            }
        }

        slot->item = item;
        slot->sequence.store (position + 1, std::memory_order_release);
        return true;
    }

    // The reader thread only. False when no published item is waiting. The slot
    // is reset after the item is moved out, so a writer never releases what an
    // old item referenced (shared text, for instance) on its own thread.
    // Reader thread: whether pop would find an item now. A push still being
    // published reads as empty, as it does for pop.
    bool hasItem() const noexcept
    {
        const std::uint64_t position = readPosition.load (std::memory_order_relaxed);
        return slots[position % (std::uint64_t) N].sequence.load (std::memory_order_acquire) == position + 1;
    }

    bool pop (T& item)
    {
        const std::uint64_t position = readPosition.load (std::memory_order_relaxed);
        Slot& slot = slots[position % (std::uint64_t) N];

        if (slot.sequence.load (std::memory_order_acquire) != position + 1)
            return false;

        item = std::move (slot.item);
        slot.item = T();
        slot.sequence.store (position + (std::uint64_t) N, std::memory_order_release);
        readPosition.store (position + 1, std::memory_order_relaxed);
        return true;
    }

private:
    struct Slot
    {
        std::atomic<std::uint64_t> sequence { 0 };
        T item {};
    };

    // 64-bit positions never wrap in the life of a process.
    alignas (64) std::atomic<std::uint64_t> writePosition { 0 };
    alignas (64) std::atomic<std::uint64_t> readPosition { 0 };
    alignas (64) Slot slots[static_cast<std::size_t> (N)];
};

} // namespace zb
