/*
 * Tests the table that holds the wave points and editor state for ten waves of 40 points, each
 * with three fields. It checks where assignParameterIndices places every parameter index, what a
 * new table holds, how WavePointBlock compares, and how pushUndo and pushRedo cap their stacks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/wave/WavePointTable.h"

using zb::WavePointBlock;
using zb::WavePointTable;

TEST (WavePointTable, ParameterIndicesRunHalfByHalfWaveByWavePointByPoint)
{
    auto table = std::make_unique<WavePointTable>();
    table->assignParameterIndices (24);

    // Waves and slots counted from 0 here; "waveform 1" is wave 0.
    EXPECT_EQ (table->xParameter[0][0], 24);
    EXPECT_EQ (table->yParameter[0][0], 25);
    EXPECT_EQ (table->typeParameter[0][0], 26);
    EXPECT_EQ (table->typeParameter[0][19], 83);
    EXPECT_EQ (table->xParameter[1][0], 84);
    EXPECT_EQ (table->typeParameter[9][19], 623);
    // Slot 20 starts the second half, which follows all ten waves' first halves: 24 + 600 = 624.
    EXPECT_EQ (table->xParameter[0][20], 624);
    EXPECT_EQ (table->typeParameter[9][39], 1223);

    // index = first + 600 half + 60 wave + 3 j + k, with every index used once.
    std::vector<int> seen (1224, 0);
    for (int wave = 0; wave < 10; ++wave)
    {
        for (int slot = 0; slot < 40; ++slot)
        {
            // For example, wave 9, slot 39: 24 + 600 + 540 + 57 = 1221, so its type index is 1223.
            const int base = 24 + 600 * (slot / 20) + 60 * wave + 3 * (slot % 20);
            ASSERT_EQ (table->xParameter[wave][slot], base);
            ASSERT_EQ (table->yParameter[wave][slot], base + 1);
            ASSERT_EQ (table->typeParameter[wave][slot], base + 2);
            ++seen[(size_t) base];
            ++seen[(size_t) base + 1];
            ++seen[(size_t) base + 2];
        }
    }

    // Each of the 1200 indices from 24 to 1223 is hit exactly once, so the layout has no gap and
    // no overlap.
    for (int index = 24; index < 1224; ++index)
        ASSERT_EQ (seen[(size_t) index], 1) << index;
}

TEST (WavePointTable, ANewTableShowsEveryScopeAndNoGridWithEmptyHistory)
{
    auto table = std::make_unique<WavePointTable>();

    EXPECT_TRUE (table->showInputScope && table->showOutputScope && table->showLeftScope && table->showRightScope);
    EXPECT_FALSE (table->tripletGrid || table->noteGrid || table->snapToGrid || table->scopeFrozen);
    EXPECT_FALSE (table->copyValid);

    for (int wave = 0; wave < 10; ++wave)
    {
        EXPECT_TRUE (table->undoStack[wave].empty());
        EXPECT_TRUE (table->redoStack[wave].empty());
        EXPECT_EQ (table->waveDisplay[wave], nullptr);
        EXPECT_EQ (table->waveDisplayLength[wave], 0);
        EXPECT_EQ (table->waves[wave], WavePointBlock()) << "points start zeroed";
    }
}

TEST (WavePointTable, BlocksAreEqualWhenTheirYValuesDifferByAtMostAMillionth)
{
    WavePointBlock a;
    for (int slot = 0; slot < 40; ++slot)
    {
        a.x[slot] = slot * 200;
        a.y[slot] = 0.5f;
        a.type[slot] = slot % 4;
    }

    WavePointBlock b = a;
    // A difference of 0.0000005 is within a millionth.
    b.y[17] = 0.5f + 0.0000005f;
    EXPECT_TRUE (a == b);

    b.y[17] = 0.5f + 0.00001f;
    EXPECT_FALSE (a == b);

    b = a;
    // x is compared exactly; a difference of one makes the blocks unequal.
    b.x[39] += 1;
    EXPECT_FALSE (a == b);

    b = a;
    b.type[0] = 3;
    EXPECT_TRUE (a != b);
}

TEST (WavePointTable, EachStackKeepsTheNewest500SnapshotsOfItsWave)
{
    auto table = std::make_unique<WavePointTable>();
    WavePointBlock block;

    // Pushing 501 snapshots to both stacks of wave 3 overflows the cap by one.
    for (int i = 0; i < 501; ++i)
    {
        block.x[0] = i;
        table->pushUndo (3, block);
        table->pushRedo (3, block);
    }

    for (const auto* stack : { &table->undoStack[3], &table->redoStack[3] })
    {
        ASSERT_EQ (stack->size(), 500u);
        // The snapshot with x 0 was dropped, so the stack keeps entries 1 to 500.
        EXPECT_EQ (stack->front().x[0], 1) << "the oldest snapshot went";
        EXPECT_EQ (stack->back().x[0], 500);
    }

    EXPECT_TRUE (table->undoStack[2].empty()) << "the cap is per wave";
}
