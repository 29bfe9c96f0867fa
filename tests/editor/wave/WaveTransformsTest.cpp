/*
 * Runs the wave model's reshaping commands through the shared fixture and checks what lands in
 * wave 0, what goes to the host and, for the random command, the status text. Each test places
 * points with setPoint (wave, slot, x, y, type), runs handleAction with a command id and reads
 * table->waves[0] back. x spans 0 to 8191, y spans 0 to 1, and type 0 marks a free slot. The
 * random tests supply fixed draws through randomValues, except the last, which opens the model
 * with its own generator and checks that std::rand is not touched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "WaveModelFixture.h"
#include "editor/wave/WaveRandom.h"

using namespace zb;
using namespace zb::test;

namespace
{

// The commands that reshape the visible waveform: the pan transforms, the
// moves in time, the mirror, the ready-made shapes and the random waveform.
using WaveTransformsTest = WaveModelFixture;

} // namespace

// The results are compared with exact float equality, so the model must repeat these
// single-precision steps exactly. For example, narrow maps 0.0 to (0 - 0.5) / 1.05 + 0.5 = 0.0238,
// the mirror image of 1.0's 0.9762.
TEST_F (WaveTransformsTest, PanTransformsFollowTheirSinglePrecisionRule)
{
    // Golden values: the rule evaluated step by step in IEEE single precision.
    const struct { int id; float before, after; } cases[] = {
        { 22, 0.25f, 0.75f },             // invert
        { 25, 1.0f, 0.97619051f },        // narrow: (1 - 0.5) / 1.05 + 0.5
        { 26, 1.0f, 0.99701786f },        // narrow, fine: f = 1.006
        { 25, 0.0f, 0.0238094926f },
        { 27, 1.0f, 1.0f },               // widen clamps at the sides
        { 27, 0.0f, 0.0f },
        { 27, 0.9f, 0.919999957f },
        { 28, 0.25f, 0.24849999f },
        { 29, 1.0f, 0.952381015f },       // move right: y / 1.05
        { 31, 0.5f, 0.49701786f },
        { 33, 0.0f, 0.0476189852f },      // move left: (1 - 1/1.05) + y / 1.05
        { 33, 1.0f, 1.0f },
        { 34, 0.5f, 0.50298214f },
        { 35, 0.5f, 0.524999976f },       // raise: min (1, y 1.05)
        { 35, 0.99f, 1.0f },
        { 37, 0.99f, 0.99594003f },
    };

    for (const auto& c : cases)
    {
        // All 40 slots get the same y. Slots 0 to 2 are used (type 1) and the rest are free (type
        // 0), so the test can see that the transform reaches free slots too.
        for (int slot = 0; slot < 40; ++slot)
            setPoint (0, slot, slot * 100, c.before, slot < 3 ? 1 : 0);

        // Drops what earlier cases sent, so gestures() sees this command's calls alone.
        sink.calls.clear();
        model->handleAction (c.id);

        // Free slots are written too, each slot once, in slot order.
        const auto gestures = sink.gestures();
        // Forty gestures means one per slot, free slots included.
        ASSERT_EQ (gestures.size(), 40u) << "id " << c.id;

        for (int slot = 0; slot < 40; ++slot)
        {
            ASSERT_EQ (gestures[(size_t) slot].index, yIndex (0, slot)) << "id " << c.id;
            // An exact match, with no tolerance, on every slot.
            ASSERT_EQ (table->waves[0].y[slot], c.after) << "id " << c.id << " from " << c.before;
        }

        // Moves the clock on a full second per case. That is well past the 200 ms during which the
        // model keeps a command's result, so no case runs inside the previous one's window.
        now += 1000;
    }
}

TEST_F (WaveTransformsTest, TimeMovesWrapAroundThePeriod)
{
    // Later moves add 512 (41) or 32 (42), and earlier moves subtract them (39, 40), all modulo
    // the 8192-position period. So 0 - 32 becomes 8160, and 8191 - 32 becomes 8159.
    const struct { int id, before, after; } cases[] = {
        { 41, 8000, 320 },    // later: 8000 + 512 - 8192
        { 42, 8000, 8032 },   // later, fine
        { 42, 8160, 0 },      // exactly 8192 wraps to 0
        { 41, 100, 612 },
        { 39, 100, 7780 },    // earlier: 100 - 512 + 8192
        { 40, 0, 8160 },
        { 40, 8191, 8159 },
    };

    for (const auto& c : cases)
    {
        // Only slot 7 changes; type 1 makes it a used point that the move must shift.
        setPoint (0, 7, c.before, 0.5f, 1);
        model->handleAction (c.id);
        EXPECT_EQ (table->waves[0].x[7], c.after) << "id " << c.id << " from " << c.before;
    }
}

TEST_F (WaveTransformsTest, MirrorReversesTimeAndTheSlotOrder)
{
    setPoint (0, 0, 0, 0.1f, 3);
    setPoint (0, 1, 1000, 0.2f, 1);
    setPoint (0, 39, 8191, 0.9f, 2);

    // Slot s moves to slot 39 - s, and its x is replaced by 8191 - x. Slot 20 takes slot 19's
    // contents, which are free, so it stays free.
    model->handleAction (ActionId::mirrorX);

    const auto& block = table->waves[0];
    EXPECT_EQ (block.x[0], 0);      // 8191 - 8191, from slot 39
    EXPECT_EQ (block.y[0], 0.9f);
    EXPECT_EQ (block.type[0], 2);
    // 8191 - 1000 = 7191.
    EXPECT_EQ (block.x[38], 7191);  // from slot 1
    EXPECT_EQ (block.type[38], 1);
    EXPECT_EQ (block.x[39], 8191);  // from slot 0
    EXPECT_EQ (block.y[39], 0.1f);
    EXPECT_EQ (block.type[39], 3);
    EXPECT_EQ (block.type[20], 0);
}

// Before each shape, every slot is made a type-2 point at x = 10 × slot. Any slot the shape does
// not set must therefore come back as type 0, and id 45 expects every slot cleared.
TEST_F (WaveTransformsTest, ShapesClearTheWaveAndFillTheFirstSlots)
{
    struct Point { int x; float y; int type; };
    const struct { int id; std::vector<Point> points; } cases[] = {
        { 43, { { 0, 0.0f, 3 } } },
        { 45, {} },
        { 46, { { 0, 1.0f, 3 } } },
        { 47, { { 0, 0.5f, 3 }, { 2048, 1.0f, 1 }, { 4096, 0.5f, 3 }, { 6144, 0.0f, 1 } } },
        { 48, { { 0, 1.0f, 3 }, { 8191, 0.0f, 3 } } },
        { 49, { { 0, 1.0f, 3 }, { 4096, 1.0f, 3 }, { 4097, 0.0f, 3 }, { 8191, 0.0f, 3 } } },
        { 50, { { 0, 1.0f, 3 }, { 819, 1.0f, 3 }, { 820, 0.0f, 3 }, { 8191, 0.0f, 3 } } },
        { 51, { { 2048, 1.0f, 3 }, { 6144, 0.0f, 3 } } },
        { 55, { { 0, 0.0f, 3 }, { 8191, 1.0f, 3 } } },
        // 6143 = int (8191 x 0.75f); 3685 and 4505 = int (8191 x 0.45f) and int (8191 x 0.55f).
        { 56, { { 0, 0.0f, 3 }, { 8191, 0.75f, 3 }, { 4095, 0.5f, 3 }, { 6143, 0.7f, 1 } } },
        { 57, { { 0, 0.0f, 3 }, { 8191, 1.0f, 3 }, { 2047, 0.75f, 1 } } },
        { 58, { { 0, 0.0f, 3 }, { 8191, 1.0f, 3 }, { 3685, 0.0f, 2 }, { 4505, 1.0f, 2 } } },
        { 59, { { 0, 0.5f, 3 }, { 8191, 0.5f, 3 } } },
    };

    for (const auto& c : cases)
    {
        for (int slot = 0; slot < 40; ++slot)
            setPoint (0, slot, 10 * slot, 0.3f, 2);

        model->handleAction (c.id);
        const auto& block = table->waves[0];

        for (int slot = 0; slot < 40; ++slot)
        {
            // The listed points must fill the first slots in the order listed, not sorted by x;
            // case 56 puts 8191 ahead of 4095.
            if (slot < (int) c.points.size())
            {
                const auto& p = c.points[(size_t) slot];
                EXPECT_EQ (block.x[slot], p.x) << "id " << c.id << " slot " << slot;
                EXPECT_EQ (block.y[slot], p.y) << "id " << c.id << " slot " << slot;
                EXPECT_EQ (block.type[slot], p.type) << "id " << c.id << " slot " << slot;
            }
            else
            {
                EXPECT_EQ (block.type[slot], 0) << "id " << c.id << " slot " << slot;
            }
        }
    }
}

// Five scattered used slots must stay used, and only those five, with types 1 to 3 and x and y
// inside their ranges. The free slots must stay free.
TEST_F (WaveTransformsTest, RandomKeepsTheUsedSlotsAndTheirCount)
{
    for (int slot : { 2, 5, 11, 30, 39 })
        setPoint (0, slot, slot * 10, 0.5f, 1);

    // These draws replace the generator's output. 32767 is the largest, and int (32767 × 8191 /
    // 32767) = 8191.
    randomValues = { 32767, 0, 16384, 1, 30000, 100, 7, 25000 };
    model->handleAction (ActionId::randomizePoints);

    EXPECT_EQ (statusTexts(), std::vector<RecordedEvent> { textEvent (1, "Randomized 5 existing points.") });

    const auto& block = table->waves[0];
    int used = 0;

    for (int slot = 0; slot < 40; ++slot)
    {
        const bool wasUsed = slot == 2 || slot == 5 || slot == 11 || slot == 30 || slot == 39;
        EXPECT_EQ (block.type[slot] > 0, wasUsed) << "slot " << slot;
        EXPECT_GE (block.x[slot], 0);
        EXPECT_LE (block.x[slot], 8191);
        EXPECT_GE (block.y[slot], 0.0f);
        EXPECT_LE (block.y[slot], 1.0f);

        if (wasUsed)
        {
            EXPECT_GE (block.type[slot], 1);
            EXPECT_LE (block.type[slot], 3);
            ++used;
        }
    }

    EXPECT_EQ (used, 5);

    // The largest draw is the last position; a position already taken stays
    // where it was.
    EXPECT_EQ (block.x[0], 8191);
    EXPECT_EQ (block.y[0], 0.0f);
}

TEST_F (WaveTransformsTest, RandomLeavesAPositionThatAnotherSlotHoldsAlone)
{
    // Two used slots. The checks afterwards show that a clash with a taken position leaves both
    // slots where they were, so no two slots share an x.
    setPoint (0, 0, 4095, 0.5f, 1);
    setPoint (0, 1, 77, 0.5f, 1);

    // r = 16383 gives x = int (16383 x 8191 / 32767) = 4095, which slot 0 holds.
    randomValues = { 16383, 0 };
    model->handleAction (ActionId::randomizePoints);

    EXPECT_EQ (table->waves[0].x[0], 4095);
    EXPECT_EQ (table->waves[0].x[1], 77) << "slot 1 keeps its x as 4095 is taken";
}

// Two generators built from one seed must agree draw for draw. Over 200000 draws the extremes must
// reach exactly 0 and 32767; low and high start at the opposite ends, so the first draw sets both.
TEST (WaveRandom, DrawsOnlyZeroTo32767AndRepeatsFromASeed)
{
    WaveRandom a (12345), b (12345);
    int low = 32767, high = 0;

    for (int i = 0; i < 200000; ++i)
    {
        const int r = a.next();
        ASSERT_EQ (r, b.next());
        low = std::min (low, r);
        high = std::max (high, r);
    }

    EXPECT_EQ (low, 0);
    EXPECT_EQ (high, 32767);
}

TEST_F (WaveTransformsTest, TheProcessWideGeneratorIsLeftAlone)
{
    open(); // the real private generator, seeded from the time
    model->setClock ([this] { return now; });

    // The first value after srand (7) is recorded, and srand (7) is called again. After the
    // command, that same value must still come next, which shows the command drew nothing from
    // std::rand.
    std::srand (7);
    const int expected = std::rand();

    std::srand (7);
    setPoint (0, 0, 0, 0.5f, 1);
    model->handleAction (ActionId::randomizePoints);
    EXPECT_EQ (std::rand(), expected);

    // With real draws only the range of x can be checked.
    for (int slot = 0; slot < 40; ++slot)
        EXPECT_LE (table->waves[0].x[slot], 8191);
}
