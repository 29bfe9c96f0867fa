#include <gtest/gtest.h>

#include <memory>

#include "engine/events/MultiProducerFifo.h"

namespace
{

// The shape of the editor's parameter items.
struct Item
{
    int index = 0;
    bool isInt = false;
    float floatValue = 0.0f;
    int intValue = 0;
};

} // namespace

TEST (MultiProducerFifo, HoldsExactlyNItemsAndDropsTheNextUntilTheReaderTakesOne)
{
    zb::MultiProducerFifo<Item, 2224> ring;

    for (int i = 0; i < 2224; ++i)
        ASSERT_TRUE (ring.push ({ i, true, 0.0f, i * 2 }));

    EXPECT_FALSE (ring.push ({ 9999 })) << "the 2,225th item is dropped";

    Item item;
    ASSERT_TRUE (ring.pop (item));
    EXPECT_EQ (item.index, 0);
    EXPECT_TRUE (ring.push ({ 2224 })) << "a taken item frees its slot";

    for (int i = 1; i <= 2224; ++i)
    {
        ASSERT_TRUE (ring.pop (item));
        EXPECT_EQ (item.index, i);
    }

    EXPECT_FALSE (ring.pop (item));
}

TEST (MultiProducerFifo, KeepsOrderOverManyLaps)
{
    zb::MultiProducerFifo<int, 3> ring;
    int next = 0, expected = 0, item = 0;

    for (int lap = 0; lap < 100; ++lap)
    {
        while (ring.push (next))
            ++next;

        while (ring.pop (item))
            EXPECT_EQ (item, expected++);
    }

    EXPECT_EQ (expected, 300);
}

TEST (MultiProducerFifo, TheReaderLeavesNothingSharedBehindInTheSlot)
{
    // juce::String moves by swapping: popping into a used element would park
    // that element's old text in the slot, for a writer (maybe the audio
    // thread) to release later. The slot must come back empty.
    struct SwapOnMove
    {
        std::shared_ptr<int> shared;

        SwapOnMove() = default;
        SwapOnMove (const SwapOnMove&) = default;
        SwapOnMove& operator= (const SwapOnMove&) = default;
        SwapOnMove& operator= (SwapOnMove&& other) noexcept { std::swap (shared, other.shared); return *this; }
    };

    zb::MultiProducerFifo<SwapOnMove, 2> ring;
    auto old = std::make_shared<int> (1);
    auto fresh = std::make_shared<int> (2);

    SwapOnMove item;
    item.shared = fresh;
    ASSERT_TRUE (ring.push (item));

    SwapOnMove out;
    out.shared = old;
    ASSERT_TRUE (ring.pop (out));

    EXPECT_EQ (out.shared, fresh);
    EXPECT_EQ (old.use_count(), 1) << "the slot still holds the reader's old value";
    EXPECT_EQ (fresh.use_count(), 3) << "fresh, item and out; not the slot";
}
