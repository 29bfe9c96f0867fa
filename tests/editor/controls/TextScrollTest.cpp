#include <gtest/gtest.h>

#include <vector>

#include "editor/controls/TextScroll.h"

using namespace zb;

namespace
{

// Offsets after each of n ticks (index 0: after the first tick).
std::vector<int> offsetsOver (TextScroll& scroll, int ticks)
{
    std::vector<int> offsets;

    for (int i = 0; i < ticks; ++i)
    {
        scroll.tick();
        offsets.push_back (scroll.drawOffset());
    }

    return offsets;
}

} // namespace

TEST (TextScroll, TextThatFitsNeverMovesNorRepaints)
{
    for (bool singleLine : { false, true })
    {
        TextScroll scroll (singleLine);

        for (int textSize : { 0, 100, 176 })   // 176 exactly fills the box
        {
            scroll.restart (textSize, 176);
            EXPECT_FALSE (scroll.needsScrolling());

            for (int i = 0; i < 500; ++i)
                ASSERT_FALSE (scroll.tick());

            EXPECT_EQ (scroll.drawOffset(), 0);
        }
    }
}

// A single line steps by 2.5, exact in binary, so every tick is known.
TEST (TextScroll, SingleLinePausesScrollsHoldsAndStartsAgain)
{
    TextScroll scroll (true);
    scroll.restart (300, 140);   // 160 pixels too wide
    EXPECT_EQ (scroll.drawOffset(), 0);

    const auto offsets = offsetsOver (scroll, 170);

    // Starts at 100: 40 ticks (2 s) before the text moves.
    for (int tick = 1; tick <= 40; ++tick)
        EXPECT_EQ (offsets[tick - 1], 0) << "tick " << tick;

    EXPECT_EQ (offsets[40], -2);    // tick 41: position -2.5, truncated towards zero
    EXPECT_EQ (offsets[102], -157); // tick 103: -157.5
    EXPECT_EQ (offsets[103], -160); // tick 104: the end meets the right edge

    // Held at the end until the position is 150 past it: -310 still holds,
    // -312.5 (tick 165) starts again from the beginning.
    for (int tick = 104; tick <= 164; ++tick)
        EXPECT_EQ (offsets[tick - 1], -160) << "tick " << tick;

    EXPECT_EQ (offsets[164], 0);
    EXPECT_FLOAT_EQ (scroll.getPosition(), 100.0f - 5 * 2.5f);
}

TEST (TextScroll, WrappedTextPausesScrollsHoldsAndStartsAgain)
{
    TextScroll scroll (false);
    scroll.restart (200, 176);   // 24 pixels too high

    std::vector<int> offsets;
    int restartTick = 0;

    for (int tick = 1; tick <= 400 && restartTick == 0; ++tick)
    {
        ASSERT_TRUE (scroll.tick());
        offsets.push_back (scroll.drawOffset());

        if (scroll.getPosition() == 20.0f)
            restartTick = tick;
    }

    // 0.4 a tick from 20: 2.5 s at the top, then 8 pixels a second down to
    // the end, held there until 30 pixels past it; 185 ticks in all, give or
    // take the rounding of the repeated 0.4.
    ASSERT_NEAR (restartTick, 185, 1);

    for (int tick = 1; tick <= 50; ++tick)
        EXPECT_EQ (offsets[(size_t) tick - 1], 0);

    int held = 0;

    for (size_t i = 1; i + 1 < offsets.size(); ++i)
    {
        EXPECT_LE (offsets[i], offsets[i - 1]);   // only ever moves up
        EXPECT_GE (offsets[i], -24);              // never past the end
        held += offsets[i] == -24 ? 1 : 0;
    }

    EXPECT_NEAR (held, 75, 2);   // 3.75 s with the end at the bottom edge
    EXPECT_EQ (offsets.back(), 0);
}

TEST (TextScroll, RestartBeginsAgainFromTheStart)
{
    TextScroll scroll (false);
    scroll.restart (400, 176);
    offsetsOver (scroll, 120);
    ASSERT_LT (scroll.drawOffset(), 0);

    scroll.restart (400, 176);   // the same text again
    EXPECT_EQ (scroll.getPosition(), 20.0f);
    EXPECT_EQ (scroll.drawOffset(), 0);

    scroll.restart (100, 176);   // a new text that fits stops the scrolling
    EXPECT_FALSE (scroll.tick());
    EXPECT_EQ (scroll.drawOffset(), 0);
}
