/*
 * Tests the wave editor's mouse handling and the WaveGeometry arithmetic it relies on. That
 * geometry maps point positions (x from 0 to 8192, y from 0 to 1) to view rows t and columns v.
 * The WaveMouseTest fixture turns (t, v) into WaveMouseInput events, records the pointer's screen
 * position before each press, and sends drags as mouseMove calls with the left flag, so moves edit
 * only after a press. Each test then checks wave 0 of the fixture's table, the gestures collected
 * by sink, the pointer's hidden state and warps, and the texts and repaints the editor produced.
 * Together the tests pin down creation, retyping, hit testing, snapping, stops and jumps at
 * neighbours, pointer clamping, undo, and the pan and info texts.
 */
#include <gtest/gtest.h>

#include "WaveModelFixture.h"

using namespace zb;
using namespace zb::test;

namespace
{

// The view sits at (1000, 500) on the screen in these tests.
constexpr int screenLeft = 1000;
// press adds this origin to the event's x and y, so warps in pointer.moves read as screenLeft + v
// and screenTop + t; a point at t 318, v 140 sits at (1140, 818).
constexpr int screenTop = 500;

// Helpers that drive mouse with coordinates in the view's terms and read back wave 0 of table.
class WaveMouseTest : public WaveModelFixture
{
protected:
    // Mouse events in the view's own terms: t down the view, v across it.
    static WaveMouseInput at (int t, int v)
    {
        WaveMouseInput event;
        // The time axis runs down the screen, so v goes into the event's x and t into its y: at
        // (318, 140) gives x 140 and y 318.
        event.x = v;
        event.y = t;
        return event;
    }

    void press (WaveMouseInput event)
    {
        // The screen position is set before the event is delivered, so the editor sees a pointer
        // that agrees with the press.
        pointer.position = { screenLeft + event.x, screenTop + event.y };
        mouse->mouseDown (event);
    }

    void leftDown (int t, int v)       { auto e = at (t, v); e.left = true; press (e); }
    void rightDown (int t, int v)      { auto e = at (t, v); e.right = true; press (e); }
    void ctrlLeftDown (int t, int v)   { auto e = at (t, v); e.left = e.ctrl = true; press (e); }
    // A release carries no button flags.
    void up (int t, int v)             { mouse->mouseUp (at (t, v)); }

    void doubleClick (int t, int v)
    {
        // As JUCE delivers it: down, up, down, up, then the double click.
        leftDown (t, v);
        up (t, v);
        leftDown (t, v);
        up (t, v);
        auto e = at (t, v);
        e.left = true;
        // The double click arrives last, after both presses and releases, so what it does can
        // depend on the two presses before it.
        mouse->mouseDoubleClick (e);
    }

    void dragTo (int t, int v, bool shift = false)
    {
        auto e = at (t, v);
        e.left = true;
        e.shift = shift;
        // With shift false, snapping applies whenever the table turns it on.
        mouse->mouseMove (e);
    }

    const WavePointBlock& wave0() const { return table->waves[0]; }
    // Both go through the model's current geometry and so follow the zoom: at the default margin
    // of 72, tOf (4096) is 318 and vOf (0.5f) is 140.
    int tOf (int x) const   { return model->getGeometry().timeOf (x); }
    int vOf (float y) const { return model->getGeometry().valueOf (y); }
};

} // namespace

TEST (WaveGeometry, CornersOfThePeriodAndTheValueRange)
{
    // Only timeMargin changes below. The period spans 636 rows less twice the margin: 492 rows at
    // margin 72 and 212 at margin 212.
    WaveGeometry g;

    // Period from t = 72 (x 0) to t = 564 (x 8192); y = 1 at v = 7, y = 0 at v = 274.
    const struct { int margin, x, t; } times[] = {
        { 72, 0, 72 }, { 72, 4096, 318 }, { 72, 8191, 563 }, { 72, 8192, 564 },
        { 0, 0, 0 }, { 0, 8191, 635 }, { 212, 4096, 318 }, { 144, 8191, 491 },
    };

    for (const auto& c : times)
    {
        g.timeMargin = c.margin;
        // timeOf truncates: at margin 72, x 8191 gives 72 + 8191 × 492 / 8192 = 563.94, so 563,
        // and x 8192 reaches the period's end at 564.
        EXPECT_EQ (g.timeOf (c.x), c.t) << "margin " << c.margin << " x " << c.x;
    }

    // Back from pixels, truncating toward zero.
    const struct { int margin, t, x; } positions[] = {
        { 72, 72, 0 }, { 72, 563, 8175 }, { 72, 564, 8192 }, { 72, 62, -166 }, { 72, 318, 4096 },
        { 0, 636, 8192 }, { 212, 423, 8153 },
    };

    for (const auto& c : positions)
    {
        g.timeMargin = c.margin;
        // xAt maps back and truncates toward zero on both sides: t 62 at margin 72 is -10 × 8192 /
        // 492 = -166.5, so -166, and t 563 gives 8175.3, so 8175.
        EXPECT_EQ (g.xAt (c.t), c.x) << "margin " << c.margin << " t " << c.t;
    }

    // valueOf truncates as well: y 0.75 gives 274 - 0.75 × 267 = 73.75, so v 73.
    const struct { float y; int v; } values[] = { { 1.0f, 7 }, { 0.0f, 274 }, { 0.5f, 140 }, { 0.75f, 73 } };

    for (const auto& c : values)
        EXPECT_EQ (g.valueOf (c.y), c.v) << "y " << c.y;

    const struct { int v; float y; } pans[] = { { 7, 1.0f }, { 274, 0.0f }, { 0, 1.0f }, { 281, 0.0f }, { 140, 1.0f - 133.0f / 267.0f } };

    // yAt is (274 - v) / 267, clamped at the range's ends, so v 0 and v 281 beyond them give 1 and
    // 0.
    for (const auto& c : pans)
        EXPECT_FLOAT_EQ (g.yAt (c.v), c.y) << "v " << c.v;
}

//==============================================================================
TEST_F (WaveMouseTest, ALeftClickInThePeriodMakesASmoothPointAndDragsIt)
{
    const struct { int t, v, x; float y; } cases[] = {
        { 72, 7, 0, 1.0f },          // the start of the period, fully left
        { 563, 274, 8175, 0.0f },    // its last pixel, fully right
    };

    for (const auto& c : cases)
    {
        // Emptying the wave and the sink starts each case with slot 0 free and no gestures
        // recorded.
        table->waves[0] = {};
        sink.calls.clear();
        leftDown (c.t, c.v);

        EXPECT_TRUE (mouse->isDragging());
        EXPECT_TRUE (pointer.hidden);
        EXPECT_EQ (mouse->getHoverIndex(), 0);
        EXPECT_EQ (wave0().x[0], c.x);
        EXPECT_EQ (wave0().y[0], c.y);
        // A plain left press makes type 1; a right press makes type 3.
        EXPECT_EQ (wave0().type[0], 1);
        // Making a point records three gestures.
        EXPECT_EQ (sink.gestures().size(), 3u);

        up (c.t, c.v);
        EXPECT_FALSE (mouse->isDragging());
        EXPECT_FALSE (pointer.hidden);
    }
}

TEST_F (WaveMouseTest, ClicksInTheMarginsMakeNothing)
{
    // 564 and 71 are the first rows outside the period's 72 to 563 at the default margin.
    for (int t : { 564, 600, 71, 0 })
    {
        leftDown (t, 100);
        up (t, 100);
        rightDown (t, 100);
        ctrlLeftDown (t, 100);
        doubleClick (t, 100);

        EXPECT_FALSE (mouse->isDragging()) << "t " << t;
        EXPECT_TRUE (sink.calls.empty()) << "t " << t;
    }

    // None of the presses or clicks left a point in any of the 40 slots.
    for (int slot = 0; slot < 40; ++slot)
        EXPECT_EQ (wave0().type[slot], 0);
}

TEST_F (WaveMouseTest, RightClickMakesACornerOrRetypesThePointUnderThePointer)
{
    rightDown (200, 100);
    EXPECT_TRUE (mouse->isDragging()) << "a new corner point is dragged";
    // On an empty spot a right press creates a type-3 point in slot 0 and starts dragging it.
    EXPECT_EQ (wave0().type[0], 3);
    up (200, 100);

    // Retyping cycles 1, 2, 3 and back to 0, and type 0 is a free slot, as the hit test below
    // shows.
    const struct { int before, after; } cycle[] = { { 1, 2 }, { 2, 3 }, { 3, 0 } };

    for (const auto& c : cycle)
    {
        setPoint (0, 5, 4096, 0.5f, c.before);

        rightDown (tOf (4096), vOf (0.5f));
        EXPECT_EQ (wave0().type[5], c.after) << "from " << c.before;
        // Retyping an existing point does not start a drag.
        EXPECT_FALSE (mouse->isDragging());

        // CTRL with the left button is the same click.
        setPoint (0, 5, 4096, 0.5f, c.before);
        ctrlLeftDown (tOf (4096), vOf (0.5f));
        EXPECT_EQ (wave0().type[5], c.after) << "CTRL, from " << c.before;
    }
}

TEST_F (WaveMouseTest, ADoubleClickOfTwoPlainClicksRetypes)
{
    setPoint (0, 2, 4096, 0.5f, 1);
    doubleClick (tOf (4096), vOf (0.5f));
    EXPECT_EQ (wave0().type[2], 2);

    // A right click before the double click's second press: no plain pair.
    setPoint (0, 2, 4096, 0.5f, 1);
    // The right press alone already retypes 1 to 2, so a further retype by the double click would
    // leave type 3.
    rightDown (tOf (4096), vOf (0.5f));
    leftDown (tOf (4096), vOf (0.5f));
    up (tOf (4096), vOf (0.5f));
    auto e = at (tOf (4096), vOf (0.5f));
    e.left = true;
    mouse->mouseDoubleClick (e);
    EXPECT_EQ (wave0().type[2], 2) << "retyped once, by the right click alone";
}

TEST_F (WaveMouseTest, APointIsHitCloserThanSixWholePixels)
{
    setPoint (0, 4, 4096, 0.5f, 1);
    const int t = tOf (4096);
    const int v = vOf (0.5f);

    // The whole-pixel distance decides: (4, 4) is 5.66 and still hits, while (5, 4) is 6.4 and
    // misses, as do straight offsets of 6.
    const struct { int dt, dv, hit; } cases[] = {
        { 0, 0, 4 }, { 4, 3, 4 }, { -3, -4, 4 }, { 4, 4, 4 },    // 5, 5, 5.66
        { 6, 0, -1 }, { 0, -6, -1 }, { 5, 4, -1 },               // 6, 6, 6.4
    };

    for (const auto& c : cases)
        EXPECT_EQ (mouse->hitTestPoint (0, t + c.dt, v + c.dv), c.hit) << c.dt << ", " << c.dv;

    // The nearest wins; on equal whole-pixel distance the lower slot.
    setPoint (0, 9, 4096, 0.5f, 2);
    EXPECT_EQ (mouse->hitTestPoint (0, t, v), 4);
    // x 4160 maps to 72 + 4160 × 492 / 8192 = 321.8, so t 321, three rows after 318; a pointer
    // there is 0 from slot 1 and 3 from slots 4 and 9.
    setPoint (0, 1, 4096 + 64, 0.5f, 1); // 3 pixels later
    EXPECT_EQ (mouse->hitTestPoint (0, t + 3, v), 1);

    // Free slots are never hit, nor points of another wave.
    for (int slot : { 1, 4, 9 })
        setPoint (0, slot, 4096, 0.5f, 0);

    EXPECT_EQ (mouse->hitTestPoint (0, t, v), -1);
    // Wave 1 has no points, so nothing is hit there even where wave 0's point sits.
    EXPECT_EQ (mouse->hitTestPoint (1, t + 3, v), -1);
}

TEST_F (WaveMouseTest, AFullWaveRefusesANewPointWithTheReason)
{
    for (int slot = 0; slot < 40; ++slot)
        setPoint (0, slot, slot * 200, 0.0f, 1);

    // Every point lies on v 274, so a press at v 50 hits none and asks for a new point.
    leftDown (300, 50);

    EXPECT_EQ (statusTexts(), std::vector<RecordedEvent> { textEvent (1, "Unable to create new point. Maximum number of points "
                                                                         "has been reached. Only 40 points per wave can be created.") });
    EXPECT_FALSE (mouse->isDragging());
    EXPECT_FALSE (pointer.hidden);
    EXPECT_EQ (table->undoStack[0].size(), 1u) << "the click's snapshot is taken all the same";
    EXPECT_TRUE (sink.calls.empty());
}

//==============================================================================
TEST_F (WaveMouseTest, ADraggedPointFollowsThePointerFreely)
{
    // The press creates slot 0 at xAt (100); clearing the sink drops the creation's gestures so
    // only the drag's are counted.
    leftDown (100, 100);
    sink.calls.clear();

    dragTo (318, 140);
    EXPECT_EQ (wave0().x[0], 4096);
    EXPECT_EQ (wave0().y[0], model->getGeometry().yAt (140));
    EXPECT_TRUE (mouse->hasMoved());
    EXPECT_EQ (sink.gestures().size(), 2u) << "one gesture for x, one for y";

    // Moving along one axis only sends that value.
    sink.calls.clear();
    dragTo (318, 150);
    ASSERT_EQ (sink.gestures().size(), 1u);
    // A change of v alone sends a single gesture, at index 25.
    EXPECT_EQ (sink.gestures()[0].index, 25);

    // A drag does not repaint by itself: the rebuilt waveform does.
    repaints = 0;
    dragTo (330, 160);
    EXPECT_EQ (repaints, 0);
}

TEST_F (WaveMouseTest, SnappingLandsOnTheGridUnlessShiftIsHeld)
{
    // On 64 divisions x truncates to a multiple of 128: t 100 is xAt 466, and 466 / 128 = 3.64
    // gives 384. Values land on 20ths, and v 100 gives yAt 174 / 267 = 0.652, so 13 / 20. With the
    // note grid, 0.652 × 24 = 15.6 lands on 15 / 24.
    const struct { bool triplet, note, shift; int t, v, x; float y; } cases[] = {
        // 64 divisions: multiples of 128. (318 - 72) / 492 x 64 = 32.
        { false, false, false, 318, 140, 4096, 0.5f },
        { false, false, false, 100, 7, 384, 1.0f },           // 3.64 -> 3, y exactly 1
        // 48 divisions: 8192 / 48 truncated, 170, 341, 512 ...
        { true, false, false, 83, 100, 170, 0.65f },          // 1.07 -> 1
        { true, false, false, 93, 100, 341, 0.65f },
        { true, false, false, 103, 100, 512, 0.65f },
        // twenty-fourths with the note grid
        { false, true, false, 318, 100, 4096, 15.0f / 24.0f },
        // the margins snap to the ends
        { false, false, false, 62, 274, 0, 0.0f },
        { false, false, false, 574, 274, 8191, 0.0f },
        // SHIFT moves freely
        { false, false, true, 100, 100, 466, 1.0f - 93.0f / 267.0f },
    };

    table->snapToGrid = true;

    for (const auto& c : cases)
    {
        table->tripletGrid = c.triplet;
        table->noteGrid = c.note;
        // Each case starts from an empty wave, so the press at (200, 50) creates slot 0 afresh.
        table->waves[0] = {};

        leftDown (200, 50);
        dragTo (c.t, c.v, c.shift);
        EXPECT_EQ (wave0().x[0], c.x) << "t " << c.t << (c.triplet ? " triplet" : "") << (c.shift ? " shift" : "");
        EXPECT_FLOAT_EQ (wave0().y[0], c.y) << "v " << c.v;
        up (c.t, c.v);
    }
}

TEST_F (WaveMouseTest, TheNoteGridSnapsValuesEvenWithoutSnap)
{
    table->noteGrid = true;
    leftDown (200, 50);
    dragTo (210, 100);
    // yAt (100) is 0.652, and 0.652 × 24 = 15.6 truncates to 15 twenty-fourths.
    EXPECT_EQ (wave0().y[0], 15.0f / 24.0f);
    EXPECT_EQ (wave0().x[0], model->getGeometry().xAt (210)) << "time stays free";
}

TEST_F (WaveMouseTest, ADraggedPointStopsBeforeItsLaterNeighbourThenJumpsAndHolds)
{
    setPoint (0, 0, 2000, 0.5f, 1);
    setPoint (0, 1, 4096, 0.2f, 1);   // t = 318
    setPoint (0, 2, 6000, 0.2f, 1);

    leftDown (tOf (2000), vOf (0.5f));
    ASSERT_EQ (mouse->getHoverIndex(), 0);

    // Dragging point 0 down toward slot 1 at x 4096, the point stops at 4095 until the pointer is
    // more than ten rows past the neighbour. It then lands just after the neighbour and stays
    // there while the hold count runs down, one per move.
    const struct { int t, x, hold; } steps[] = {
        { 318, 4096 - 1, 0 },     // on the neighbour: stays just before it
        { 328, 4096 - 1, 0 },     // 10 pixels past it: still stopped
        { 329, 4096 + 1, 4 },     // 11 pixels: jumps past, holds four moves
        { 340, 4097, 3 },
        { 350, 4097, 2 },
        { 360, 4097, 1 },
        { 370, 4097, 0 },         // the fourth held move puts the pointer on the point
        { 380, model->getGeometry().xAt (380), 0 },
    };

    for (const auto& s : steps)
    {
        pointer.moves.clear();
        dragTo (s.t, vOf (0.5f));
        EXPECT_EQ (wave0().x[0], s.x) << "t " << s.t;
        EXPECT_EQ (mouse->getHoldTicks(), s.hold) << "t " << s.t;

        if (s.t == 370)
        {
            ASSERT_EQ (pointer.moves.size(), 1u);
            // When the hold runs out, the pointer is warped onto the point's own position, x 4097,
            // at the unchanged v.
            EXPECT_EQ (pointer.moves[0], (WavePointer::Position { screenLeft + vOf (0.5f), screenTop + tOf (4097) }));
        }
    }
}

TEST_F (WaveMouseTest, ASlowDragStopsAtEveryNeighbourBeforeItJumps)
{
    // Pixel by pixel, as a slow hand moves. Neighbours at the first and the
    // last position of a pixel are where a free move could land on them.
    for (int neighbour : { 4096, 4095, 4100, 1017, 6000 })
    {
        for (bool downwards : { true, false })
        {
            table->waves[0] = {};
            // Starting 700 positions away puts the point about 42 rows from its neighbour, so the
            // loop walks every row up to the neighbour and past it.
            const int start = downwards ? neighbour - 700 : neighbour + 700;
            setPoint (0, 0, start, 0.5f, 1);
            // 4096 and 4095 are the first position of row 318 and the last of row 317, so both
            // ends of a row are tried.
            setPoint (0, 1, neighbour, 0.5f, 1);

            const int tn = tOf (neighbour);
            leftDown (tOf (start), vOf (0.5f));
            int t = tOf (start);
            const int step = downwards ? 1 : -1;

            // Up to dragSlack pixels beyond the neighbour the point stays on its side.
            while (t != tn + step * WaveMouseEditor::dragSlack)
            {
                t += step;
                dragTo (t, vOf (0.5f));
                const int x = wave0().x[0];
                ASSERT_TRUE (downwards ? x < neighbour : x > neighbour) << neighbour << " t " << t << " x " << x;
            }

            // One row further, the point jumps to the neighbour's far side. Toward a later
            // neighbour it then holds for 4 moves; toward an earlier one, for 20.
            t += step;
            dragTo (t, vOf (0.5f));
            EXPECT_EQ (wave0().x[0], downwards ? neighbour + 1 : neighbour - 1) << neighbour << (downwards ? " down" : " up");
            EXPECT_EQ (mouse->getHoldTicks(), downwards ? 4 : 20);
            up (t, vOf (0.5f));
        }
    }
}

TEST_F (WaveMouseTest, ADraggedPointJumpsPastItsEarlierNeighbourAndHoldsTwentyMoves)
{
    setPoint (0, 0, 6000, 0.5f, 1);
    setPoint (0, 1, 4096, 0.2f, 1);   // t = 318

    leftDown (tOf (6000), vOf (0.5f));
    // Moving up, the point stops just after its neighbour, at 4097, until the pointer is more than
    // ten rows beyond it.
    dragTo (308, vOf (0.5f));         // 10 pixels before it: stopped just after it
    EXPECT_EQ (wave0().x[0], 4097);
    dragTo (307, vOf (0.5f));
    EXPECT_EQ (wave0().x[0], 4095);
    EXPECT_EQ (mouse->getHoldTicks(), 20);

    for (int move = 0; move < 20; ++move)
        dragTo (200 - move, vOf (0.5f));

    // Twenty held moves leave the point at 4095 however far the pointer goes; the next move frees
    // it.
    EXPECT_EQ (wave0().x[0], 4095);
    dragTo (150, vOf (0.5f));
    EXPECT_EQ (wave0().x[0], model->getGeometry().xAt (150));
}

TEST_F (WaveMouseTest, NeighboursAtTheEndsOfThePeriodCannotBeJumped)
{
    // A neighbour at 8191 or 0 has no position beyond it, so the point stays one position short
    // and no hold starts.
    const struct { int neighbour, start, t, x; } cases[] = {
        { 8191, 6000, 574, 8190 },    // pushed to the end: stops before the last position
        { 0, 2000, 62, 1 },
    };

    for (const auto& c : cases)
    {
        table->waves[0] = {};
        setPoint (0, 0, c.start, 0.5f, 1);
        setPoint (0, 1, c.neighbour, 0.5f, 1);
        leftDown (tOf (c.start), vOf (0.5f));
        dragTo (c.t, vOf (0.5f));
        EXPECT_EQ (wave0().x[0], c.x) << "neighbour at " << c.neighbour;
        EXPECT_EQ (mouse->getHoldTicks(), 0);
        up (c.t, vOf (0.5f));
    }
}

TEST_F (WaveMouseTest, ThePointerIsKeptWithinReachOfThePeriod)
{
    leftDown (300, 100);

    // An overshooting pointer is warped back to ten rows outside the period (574 and 62) or one
    // column outside the value range (275 and 6). The point clamps to 8191 or 0 in time, and x
    // 3796 is xAt (300): 228 × 8192 / 492, truncated.
    const struct { int t, v; WavePointer::Position warp; int x; float y; } cases[] = {
        { 700, 100, { screenLeft + 100, screenTop + 574 }, 8191, 1.0f - 93.0f / 267.0f },  // 10 pixels below the period
        { 0, 100, { screenLeft + 100, screenTop + 62 }, 0, 1.0f - 93.0f / 267.0f },
        { 300, 300, { screenLeft + 275, screenTop + 300 }, 3796, 0.0f },   // one pixel beyond fully right
        { 300, -5, { screenLeft + 6, screenTop + 300 }, 3796, 1.0f },
    };

    for (const auto& c : cases)
    {
        pointer.moves.clear();
        dragTo (c.t, c.v);
        ASSERT_EQ (pointer.moves.size(), 1u) << c.t << ", " << c.v;
        EXPECT_EQ (pointer.moves[0], c.warp) << c.t << ", " << c.v;
        EXPECT_EQ (wave0().x[0], c.x) << c.t << ", " << c.v;
        EXPECT_FLOAT_EQ (wave0().y[0], c.y) << c.t << ", " << c.v;
    }
}

TEST_F (WaveMouseTest, MouseUpPutsThePointerOnThePointAndClearsTheInfo)
{
    setPoint (0, 3, 4096, 0.75f, 2);
    // The press lands 2 rows and 1 column off the point, within its hit distance, so slot 3 is
    // grabbed without moving.
    leftDown (tOf (4096) + 2, vOf (0.75f) - 1);
    recorder.take();
    up (tOf (4096) + 2, vOf (0.75f) - 1);

    EXPECT_FALSE (pointer.hidden);
    ASSERT_FALSE (pointer.moves.empty());
    // On release the pointer is placed exactly on the point, not where the button came up.
    EXPECT_EQ (pointer.moves.back(), (WavePointer::Position { screenLeft + vOf (0.75f), screenTop + tOf (4096) }));
    // The release posts an empty infoEnd text and nothing else.
    EXPECT_EQ (recorder.take(), std::vector<RecordedEvent> { textEvent (StringId::infoEnd, "") });
    EXPECT_FALSE (mouse->isDragging());
    EXPECT_FALSE (mouse->hasMoved());

    // A second mouse-up without a drag does nothing.
    pointer.moves.clear();
    up (0, 0);
    EXPECT_TRUE (pointer.moves.empty());
}

TEST_F (WaveMouseTest, ADragIsOneUndoStep)
{
    setPoint (0, 0, 1000, 0.5f, 1);
    const WavePointBlock before = wave0();

    leftDown (tOf (1000), vOf (0.5f));
    dragTo (300, 50);
    dragTo (310, 60);
    up (310, 60);
    const WavePointBlock after = wave0();

    // Undo restores the wave from before the press and redo restores the final positions, so the
    // press, two moves and the release form one step.
    model->handleAction (ActionId::undo);
    EXPECT_EQ (wave0(), before);
    model->handleAction (ActionId::redo);
    EXPECT_EQ (wave0(), after);
}

TEST_F (WaveMouseTest, ADragStaysOnItsWaveWhenAnotherIsShown)
{
    leftDown (200, 100);
    // Showing wave 3 in the middle of the drag does not switch the dragged wave: the move still
    // lands in wave 0, and wave 3 stays empty.
    showWave (3);
    dragTo (250, 100);
    EXPECT_EQ (wave0().x[0], model->getGeometry().xAt (250));
    EXPECT_EQ (table->waves[3].type[0], 0);
}

//==============================================================================
TEST_F (WaveMouseTest, PanTextSaysSideAndPercent)
{
    // The number is 100 - 200 × pan, truncated, with L when the result is negative and R when
    // positive: 0.75 gives -50, so "50L". Exactly 0.5 is "C", while 0.501 gives -0.2, so "0L".
    // Close to either end only the side is shown.
    const struct { float pan; const char* text; } cases[] = {
        { 0.75f, "50L" },
        { 0.3f, "39R" },                  // 100 - 200 x 0.3f = 39.999996 in single precision
        { 6.0f / 20.0f, "39R" },          // the snapped value is the same float
        { 0.5f, "C" },
        { 0.997f, "L" },
        { 0.995f, "99L" },            // 99.000001
        { 0.501f, "0L" },
        { 0.499f, "0R" },
        { 0.004f, "R" },
        { 0.0f, "R" },
        { 1.0f, "L" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (WaveMouseEditor::panText (c.pan), juce::String (c.text)) << c.pan;
}

TEST_F (WaveMouseTest, TheInfoTextGivesPositionAndPanOfTheDraggedPoint)
{
    setPoint (0, 0, 4000, 0.75f, 1);
    leftDown (tOf (4000), vOf (0.75f));
    dragTo (318, vOf (0.75f)); // x 4096, y kept at 0.75
    ASSERT_EQ (wave0().x[0], 4096);

    recorder.take();
    mouse->postPointInfo();
    EXPECT_EQ (recorder.take(), std::vector<RecordedEvent> { textEvent (StringId::info, "Position: 4096\nPan: 50L") });
    // The crosshair sits on the point: t 318 from x 4096, and v 73 from valueOf (0.75f).
    EXPECT_EQ (mouse->crosshairTime(), 318);
    EXPECT_EQ (mouse->crosshairValue(), 73);
}

TEST_F (WaveMouseTest, HoverMarksThePointUnderThePointer)
{
    setPoint (0, 6, 4096, 0.5f, 1);

    // Two rows off the point is within hit distance, and hovering onto slot 6 repaints once.
    mouse->mouseMove (at (tOf (4096) + 2, vOf (0.5f)));
    EXPECT_EQ (mouse->getHoverIndex(), 6);
    EXPECT_EQ (repaints, 1);

    mouse->mouseMove (at (tOf (4096) + 1, vOf (0.5f)));
    EXPECT_EQ (repaints, 1) << "the same point: no repaint";

    mouse->mouseMove (at (100, 20));
    EXPECT_EQ (mouse->getHoverIndex(), -1);
    EXPECT_EQ (repaints, 2);

    mouse->mouseMove (at (tOf (4096), vOf (0.5f)));
    mouse->mouseExit();
    EXPECT_EQ (mouse->getHoverIndex(), -1);
    // Moving back onto the point and then leaving the view each change the hover, and each
    // repaints once.
    EXPECT_EQ (repaints, 4);
    EXPECT_TRUE (sink.calls.empty()) << "hovering edits nothing";
    EXPECT_TRUE (recorder.take().empty()) << "and posts nothing";
}
