#include <gtest/gtest.h>

#include <cstdlib>

#include "WaveModelFixture.h"
#include "engine/ports/AudioNode.h"
#include "engine/ports/AllPorts.h"
#include "engine/scope/OscilloscopeData.h"

using namespace zb;
using namespace zb::test;

namespace
{

// Indices of waveform 1 (wave 0) as the processor numbers them.
int xIndex (int wave, int slot)    { return 24 + 600 * (slot / 20) + 60 * wave + 3 * (slot % 20); }
int yIndex (int wave, int slot)    { return xIndex (wave, slot) + 1; }
int typeIndex (int wave, int slot) { return xIndex (wave, slot) + 2; }

using WaveEditModelTest = WaveModelFixture;

} // namespace

TEST_F (WaveEditModelTest, EachPointValueIsOneGestureWithTheValueTheProcessorStores)
{
    model->setPointX (1, 21, 4096);
    model->setPointY (1, 21, 0.25f);
    model->setPointType (1, 21, 3);

    const auto gestures = sink.gestures();
    ASSERT_EQ (gestures.size(), 3u);
    EXPECT_EQ (gestures[0].index, xIndex (1, 21));
    EXPECT_EQ (gestures[0].value, 0.5f);
    EXPECT_EQ (gestures[1].index, yIndex (1, 21));
    EXPECT_EQ (gestures[1].value, 0.25f);
    EXPECT_EQ (gestures[2].index, typeIndex (1, 21));
    EXPECT_EQ (gestures[2].value, 0.75f);

    EXPECT_EQ (table->waves[1].x[21], 4096);
    EXPECT_EQ (table->waves[1].y[21], 0.25f);
    EXPECT_EQ (table->waves[1].type[21], 3);
}

TEST_F (WaveEditModelTest, PanTransformsFollowTheirSinglePrecisionRule)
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
        for (int slot = 0; slot < 40; ++slot)
            setPoint (0, slot, slot * 100, c.before, slot < 3 ? 1 : 0);

        sink.calls.clear();
        model->handleAction (c.id);

        // Free slots are written too, each slot once, in slot order.
        const auto gestures = sink.gestures();
        ASSERT_EQ (gestures.size(), 40u) << "id " << c.id;

        for (int slot = 0; slot < 40; ++slot)
        {
            ASSERT_EQ (gestures[(size_t) slot].index, yIndex (0, slot)) << "id " << c.id;
            ASSERT_EQ (table->waves[0].y[slot], c.after) << "id " << c.id << " from " << c.before;
        }

        now += 1000;
    }
}

TEST_F (WaveEditModelTest, TimeMovesWrapAroundThePeriod)
{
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
        setPoint (0, 7, c.before, 0.5f, 1);
        model->handleAction (c.id);
        EXPECT_EQ (table->waves[0].x[7], c.after) << "id " << c.id << " from " << c.before;
    }
}

TEST_F (WaveEditModelTest, MirrorReversesTimeAndTheSlotOrder)
{
    setPoint (0, 0, 0, 0.1f, 3);
    setPoint (0, 1, 1000, 0.2f, 1);
    setPoint (0, 39, 8191, 0.9f, 2);

    model->handleAction (ActionId::mirrorX);

    const auto& block = table->waves[0];
    EXPECT_EQ (block.x[0], 0);      // 8191 - 8191, from slot 39
    EXPECT_EQ (block.y[0], 0.9f);
    EXPECT_EQ (block.type[0], 2);
    EXPECT_EQ (block.x[38], 7191);  // from slot 1
    EXPECT_EQ (block.type[38], 1);
    EXPECT_EQ (block.x[39], 8191);  // from slot 0
    EXPECT_EQ (block.y[39], 0.1f);
    EXPECT_EQ (block.type[39], 3);
    EXPECT_EQ (block.type[20], 0);
}

TEST_F (WaveEditModelTest, ShapesClearTheWaveAndFillTheFirstSlots)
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

TEST_F (WaveEditModelTest, AnUnknownActionIsNoCommand)
{
    model->handleAction (999);
    model->handleAction (ActionId::showCurrentWave);

    EXPECT_TRUE (sink.calls.empty());
    EXPECT_TRUE (table->undoStack[0].empty());

    // It opened no echo-guard window either: a value right after it is taken.
    model->pointIntParameterChanged (xIndex (0, 0), 77);
    EXPECT_EQ (table->waves[0].x[0], 77);
}

//==============================================================================
TEST_F (WaveEditModelTest, UndoAndRedoWalkTheHistoryOfTheVisibleWave)
{
    // A new instance: the frame's snapshot is the only block, nothing to undo.
    model->handleAction (ActionId::undo);
    EXPECT_EQ (statusTexts(), std::vector<RecordedEvent> { textEvent (1, "There is no edit to undo.") });
    model->handleAction (ActionId::redo);
    EXPECT_EQ (statusTexts(), std::vector<RecordedEvent> { textEvent (1, "There is no edit to redo.") });

    setPoint (0, 0, 1234, 0.4f, 2);
    const WavePointBlock before = table->waves[0];

    model->handleAction (ActionId::shapeSine);
    const WavePointBlock sine = table->waves[0];
    ASSERT_NE (sine, before);

    model->handleAction (ActionId::undo);
    EXPECT_EQ (table->waves[0], before);
    EXPECT_EQ (table->redoStack[0].size(), 1u);

    // Undo writes every value of the block back, each as its own gesture.
    sink.calls.clear();
    model->handleAction (ActionId::redo);
    EXPECT_EQ (table->waves[0], sine);
    EXPECT_EQ (sink.gestures().size(), 120u);
    EXPECT_TRUE (table->redoStack[0].empty());

    model->handleAction (ActionId::undo);
    EXPECT_EQ (table->redoStack[0].size(), 1u);

    // A new edit after an undo forgets what could be redone.
    model->handleAction (ActionId::invertY);
    EXPECT_TRUE (table->redoStack[0].empty());
    model->handleAction (ActionId::redo);
    EXPECT_EQ (statusTexts().back(), textEvent (1, "There is no edit to redo."));
}

TEST_F (WaveEditModelTest, UndoAfterAutomationReturnsToTheLastEdit)
{
    model->handleAction (ActionId::shapeSine);
    const WavePointBlock sine = table->waves[0];

    // The host moves a point of the visible waveform after the guard window.
    now += 1000;
    model->pointFloatParameterChanged (yIndex (0, 1), 0.8f);
    const WavePointBlock automated = table->waves[0];
    ASSERT_NE (automated, sine);

    model->handleAction (ActionId::undo);
    EXPECT_EQ (table->waves[0], sine);
    ASSERT_EQ (table->redoStack[0].size(), 1u);
    EXPECT_EQ (table->redoStack[0][0], automated);
}

TEST_F (WaveEditModelTest, HistoryIsKeptPerWaveform)
{
    model->handleAction (ActionId::shapeSine);
    showWave (1);
    model->handleAction (ActionId::undo);

    EXPECT_EQ (statusTexts().back(), textEvent (1, "There is no edit to undo."));
    EXPECT_EQ (table->waves[0].type[1], 1) << "wave 0 keeps its sine";
}

TEST_F (WaveEditModelTest, CopyAndPasteGoAcrossWaveformsAndUndoRestoresThePasted)
{
    model->handleAction (ActionId::recallSnapshot);
    EXPECT_EQ (statusTexts(), std::vector<RecordedEvent> { textEvent (1, "There is no copied waveform to paste from buffer.") });
    EXPECT_TRUE (sink.calls.empty());

    model->handleAction (ActionId::shapeSquare);
    model->handleAction (ActionId::takeSnapshot);
    EXPECT_EQ (statusTexts().back(), textEvent (1, "Copied waveform to buffer."));
    EXPECT_EQ (table->undoStack[0].size(), 2u) << "a copy takes no snapshot";

    showWave (1);
    setPoint (1, 5, 300, 0.1f, 1);
    const WavePointBlock wave1 = table->waves[1];

    model->handleAction (ActionId::recallSnapshot);
    EXPECT_EQ (statusTexts().back(), textEvent (1, "Pasted waveform from buffer."));
    EXPECT_EQ (table->waves[1], table->waves[0]);

    model->handleAction (ActionId::undo);
    EXPECT_EQ (table->waves[1], wave1);
}

TEST_F (WaveEditModelTest, AProgramChangeEmptiesTheHistoryOfEveryWave)
{
    model->handleAction (ActionId::shapeSine);
    showWave (4);
    model->handleAction (ActionId::shapeTriangle);
    model->handleAction (ActionId::redo);

    model->programChanged();

    for (int wave = 0; wave < 10; ++wave)
    {
        EXPECT_TRUE (table->undoStack[wave].empty());
        EXPECT_TRUE (table->redoStack[wave].empty());
    }

    model->handleAction (ActionId::undo);
    EXPECT_EQ (statusTexts().back(), textEvent (1, "There is no edit to undo."));

    model->handleAction (ActionId::shapeSine);
    model->programLoaded();
    EXPECT_TRUE (table->undoStack[4].empty());
}

//==============================================================================
TEST_F (WaveEditModelTest, EchoGuardRefusesStaleValuesOfTheCommandsWaveFor200Milliseconds)
{
    const juce::uint32 nearWrap = 0xFFFFFF00u; // 256 ms before the counter wraps

    const struct { juce::uint32 commandTime; juce::uint32 elapsed; int wave; bool stored; } cases[] = {
        { 100000, 150, 0, false },
        { 100000, 199, 0, false },
        { 100000, 200, 0, true },
        { 100000, 250, 0, true },
        { 100000, 150, 1, true },       // another waveform is never guarded
        { nearWrap, 150, 0, false },    // the counter wraps inside the window
        { nearWrap, 250, 0, true },
    };

    for (const auto& c : cases)
    {
        // Fresh state per case: no window from the previous one.
        model->programChanged();
        setPoint (0, 3, 1000, 0.5f, 1);
        setPoint (1, 3, 1000, 0.5f, 1);

        now = c.commandTime;
        model->handleAction (ActionId::invertY);
        sink.calls.clear();

        now = c.commandTime + c.elapsed;
        model->pointIntParameterChanged (xIndex (c.wave, 3), 2000);
        model->pointFloatParameterChanged (yIndex (c.wave, 3), 0.9f);
        model->pointIntParameterChanged (typeIndex (c.wave, 3), 2);

        const auto& block = table->waves[c.wave];

        if (c.stored)
        {
            EXPECT_EQ (block.x[3], 2000) << c.commandTime << " + " << c.elapsed << " wave " << c.wave;
            EXPECT_EQ (block.y[3], 0.9f);
            EXPECT_EQ (block.type[3], 2);
            EXPECT_TRUE (sink.calls.empty());
        }
        else
        {
            // The command's values stand and go out again.
            EXPECT_EQ (block.x[3], 1000) << c.commandTime << " + " << c.elapsed;
            EXPECT_EQ (block.y[3], 0.5f); // inverted, 0.5 stays 0.5
            EXPECT_EQ (block.type[3], 1);
            const auto gestures = sink.gestures();
            ASSERT_EQ (gestures.size(), 3u);
            EXPECT_EQ (gestures[0].index, xIndex (0, 3));
            EXPECT_EQ (gestures[0].value, 1000.0f / 8192.0f);
            EXPECT_EQ (gestures[1].value, 0.5f);
            EXPECT_EQ (gestures[2].value, 0.25f);
        }
    }
}

TEST_F (WaveEditModelTest, ValuesThatMatchTheTableChangeNothing)
{
    setPoint (0, 0, 500, 0.25f, 2);
    model->pointIntParameterChanged (xIndex (0, 0), 500);
    model->pointFloatParameterChanged (yIndex (0, 0), 0.25f);
    model->pointIntParameterChanged (typeIndex (0, 0), 2);
    EXPECT_EQ (repaints, 0);

    // Outside the window a change is stored, and drawn when it is visible.
    model->pointIntParameterChanged (xIndex (0, 0), 9000);
    EXPECT_EQ (table->waves[0].x[0], 8191) << "x is kept within the period";
    EXPECT_EQ (repaints, 1);
    model->pointFloatParameterChanged (yIndex (3, 0), 0.75f);
    EXPECT_EQ (table->waves[3].y[0], 0.75f);
    EXPECT_EQ (repaints, 1) << "wave 3 is not shown";
}

TEST_F (WaveEditModelTest, ACounterNearZeroWithoutAnyCommandGuardsNothing)
{
    // Before any command there is no window, whatever the counter reads.
    for (juce::uint32 t : { 0u, 50u, 199u })
    {
        now = t;
        model->pointIntParameterChanged (xIndex (0, 0), (int) t + 1);
        EXPECT_EQ (table->waves[0].x[0], (int) t + 1);
    }

    EXPECT_TRUE (sink.calls.empty());
}

TEST_F (WaveEditModelTest, AProgramLoadedInsideTheWindowKeepsItsPoints)
{
    model->handleAction (ActionId::shapeSine);
    sink.calls.clear();

    // The processor's program-change marker comes first, then its values.
    now += 20;
    model->programChanged();
    model->pointIntParameterChanged (xIndex (0, 1), 3000);
    model->pointFloatParameterChanged (yIndex (0, 1), 0.1f);
    model->pointIntParameterChanged (typeIndex (0, 1), 3);

    EXPECT_EQ (table->waves[0].x[1], 3000);
    EXPECT_EQ (table->waves[0].y[1], 0.1f);
    EXPECT_EQ (table->waves[0].type[1], 3);
    EXPECT_TRUE (sink.calls.empty()) << "nothing of the old program is sent back";
    EXPECT_TRUE (table->undoStack[0].empty());

    model->handleAction (ActionId::undo);
    EXPECT_EQ (table->waves[0].x[1], 3000) << "undo cannot bring back the old program";
}

TEST_F (WaveEditModelTest, VisibleWaveShowsTheStepAndKeepsWithinTheTenWaves)
{
    const struct { int step, shown, repaints; } cases[] = {
        { 3, 3, 1 }, { 3, 3, 0 }, { 9, 9, 1 }, { 12, 9, 0 }, { -1, 0, 1 }, { 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        repaints = 0;
        showWave (c.step);
        EXPECT_EQ (model->getVisibleWave(), c.shown) << "step " << c.step;
        EXPECT_EQ (repaints, c.repaints) << "step " << c.step;
    }
}

//==============================================================================
TEST_F (WaveEditModelTest, RandomKeepsTheUsedSlotsAndTheirCount)
{
    for (int slot : { 2, 5, 11, 30, 39 })
        setPoint (0, slot, slot * 10, 0.5f, 1);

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

TEST_F (WaveEditModelTest, RandomLeavesAPositionThatAnotherSlotHoldsAlone)
{
    setPoint (0, 0, 4095, 0.5f, 1);
    setPoint (0, 1, 77, 0.5f, 1);

    // r = 16383 gives x = int (16383 x 8191 / 32767) = 4095, which slot 0 holds.
    randomValues = { 16383, 0 };
    model->handleAction (ActionId::randomizePoints);

    EXPECT_EQ (table->waves[0].x[0], 4095);
    EXPECT_EQ (table->waves[0].x[1], 77) << "slot 1 keeps its x as 4095 is taken";
}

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

TEST_F (WaveEditModelTest, TheProcessWideGeneratorIsLeftAlone)
{
    open(); // the real private generator, seeded from the time
    model->setClock ([this] { return now; });

    std::srand (7);
    const int expected = std::rand();

    std::srand (7);
    setPoint (0, 0, 0, 0.5f, 1);
    model->handleAction (ActionId::randomizePoints);
    EXPECT_EQ (std::rand(), expected);

    for (int slot = 0; slot < 40; ++slot)
        EXPECT_LE (table->waves[0].x[slot], 8191);
}

//==============================================================================
TEST_F (WaveEditModelTest, ZoomCyclesThePeriodAndTellsTheScopesAndTheFreezeButton)
{
    AudioNode root;
    OscilloscopeData in1 (&root, root.ports->scopeZoom), in2 (&root, root.ports->scopeZoom),
                     out1 (&root, root.ports->scopeZoom), out2 (&root, root.ports->scopeZoom);
    open ({ &in1, &in2, &out1, &out2 });
    recorder.take();

    for (int period : { 636, 212, 348, 492 })
    {
        model->handleAction (ActionId::zoomClicked);
        EXPECT_EQ (model->getGeometry().periodLength(), period);

        for (auto* scope : { &in1, &in2, &out1, &out2 })
            EXPECT_EQ (scope->getWidth(), period);

        EXPECT_EQ (postedActions(), std::vector<int> { 79 });
    }
}

TEST_F (WaveEditModelTest, ZoomUnfreezesForGoodAcrossAReopenedWindow)
{
    model->handleAction (ActionId::freezeToggled);
    EXPECT_TRUE (table->scopeFrozen);
    model->handleAction (ActionId::zoomClicked);
    EXPECT_FALSE (table->scopeFrozen) << "the engine's scope runs again after a zoom";

    recorder.take();
    open();
    model->announceViewFlags();
    EXPECT_EQ (postedActions(), (std::vector<int> { 81, 83, 85, 87 })) << "no 78: the button shows running";

    model->handleAction (ActionId::freezeToggled);
    open();
    model->announceViewFlags();
    EXPECT_EQ (postedActions(), (std::vector<int> { 81, 83, 85, 87, 78 }));
}

TEST_F (WaveEditModelTest, AReopenedWindowSetsTheScopesBackToItsPeriod)
{
    AudioNode root;
    OscilloscopeData scope (&root, root.ports->scopeZoom);
    open ({ &scope, &scope, &scope, &scope });
    model->handleAction (ActionId::zoomClicked);
    ASSERT_EQ (scope.getWidth(), 636);

    open ({ &scope, &scope, &scope, &scope });
    EXPECT_EQ (model->getGeometry().periodLength(), 492);
    EXPECT_EQ (scope.getWidth(), 492) << "the trace lines up with the period drawn";
}

TEST_F (WaveEditModelTest, ViewFlagsAreAnnouncedToTheButtonsInOrder)
{
    table->noteGrid = true;
    table->snapToGrid = true;
    table->showOutputScope = false;
    table->scopeFrozen = true;

    model->announceViewFlags();
    EXPECT_EQ (postedActions(), (std::vector<int> { 18, 20, 81, 85, 87, 78 }));
}

TEST_F (WaveEditModelTest, TurningOnASignalWithBothChannelsOffTurnsTheChannelsOn)
{
    table->showLeftScope = false;
    table->showRightScope = false;
    table->showInputScope = false;

    model->handleAction (ActionId::inputScopeToggled);
    EXPECT_TRUE (table->showInputScope);
    EXPECT_EQ (postedActions(), (std::vector<int> { 84, 85, 86, 87 }));

    // The control handles its own 84 and 86 when the queue delivers them.
    model->handleAction (ActionId::leftScopeToggled);
    model->handleAction (ActionId::rightScopeToggled);
    EXPECT_TRUE (table->showLeftScope && table->showRightScope);
    EXPECT_TRUE (postedActions().empty()) << "a signal is shown already";

    // Turning a channel on while no signal is shown turns both signals on.
    model->handleAction (ActionId::inputScopeToggled);
    model->handleAction (ActionId::outputScopeToggled);
    model->handleAction (ActionId::leftScopeToggled);
    model->handleAction (ActionId::leftScopeToggled);
    EXPECT_EQ (postedActions(), (std::vector<int> { 80, 81, 82, 83 }));
}

TEST_F (WaveEditModelTest, ViewEventsRepaintWhenTheyChangeWhatIsDrawn)
{
    const struct { int id; int repaints; } cases[] = {
        { ActionId::tripletGridToggled, 1 }, { ActionId::noteGridToggled, 1 }, { ActionId::snapToggled, 0 },
        { ActionId::freezeToggled, 0 }, { ActionId::waveRebuilt, 1 }, { ActionId::scopeDataReady, 1 },
        { ActionId::resourcesReleased, 1 }, { ActionId::preparedToPlay, 1 },
    };

    for (const auto& c : cases)
    {
        repaints = 0;
        model->handleAction (c.id);
        EXPECT_EQ (repaints, c.repaints) << "id " << c.id;
    }

    model->handleAction (ActionId::resourcesReleased);
    EXPECT_TRUE (model->isNotPlaying());
    model->handleAction (ActionId::preparedToPlay);
    EXPECT_FALSE (model->isNotPlaying());

    // No trace shown: the scope's data does not repaint.
    table->showInputScope = table->showOutputScope = false;
    repaints = 0;
    model->handleAction (ActionId::scopeDataReady);
    EXPECT_EQ (repaints, 0);
}
