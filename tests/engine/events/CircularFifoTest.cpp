/*
 * Checks a fixed-capacity ring: a push fails once N items are held, a pop fails when the ring is
 * empty, and items come out in push order across several wraps of the indices.
 */
#include <gtest/gtest.h>

#include "engine/events/CircularFifo.h"

TEST (CircularFifo, HoldsNItemsDropsTheNextAndKeepsOrderAcrossTheWrap)
{
    CircularFifo<int, 4> ring;
    int item = -1;
    EXPECT_FALSE (ring.pop (item));

    // Several laps, so the indices wrap past slot N.
    for (int lap = 0; lap < 3; ++lap)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE (ring.push (lap * 10 + i));

        EXPECT_FALSE (ring.push (99)) << "the fifth item has no slot";

        for (int i = 0; i < 4; ++i)
        {
            ASSERT_TRUE (ring.pop (item));
            EXPECT_EQ (item, lap * 10 + i);
        }

        EXPECT_FALSE (ring.pop (item));
        EXPECT_TRUE (ring.isEmpty());
    }
}

TEST (CircularFifo, AFreedSlotTakesTheNextPush)
{
    CircularFifo<int, 2> ring;
    int item = 0;
    EXPECT_TRUE (ring.push (1));
    EXPECT_TRUE (ring.push (2));
    EXPECT_FALSE (ring.push (3));
    ASSERT_TRUE (ring.pop (item));
    // The pop freed a slot, so this push succeeds and 4 queues behind 2.
    EXPECT_TRUE (ring.push (4));
    ASSERT_TRUE (ring.pop (item));
    EXPECT_EQ (item, 2);
    ASSERT_TRUE (ring.pop (item));
    EXPECT_EQ (item, 4);
}
