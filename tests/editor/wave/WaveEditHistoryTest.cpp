/*
 * Tests the waveform model's command history through WaveModelFixture. Each command runs through
 * handleAction. The test then checks the table's waves, its per-wave undo and redo stacks, the
 * gestures the sink recorded and the status texts that were posted. Undo and redo are checked per
 * visible waveform, copy and paste across waveforms, and program changes.
 */
#include <gtest/gtest.h>

#include "WaveModelFixture.h"

using namespace zb;
using namespace zb::test;

namespace
{

// The command frame and its history: undo, redo, copy and paste, per
// waveform and across them.
using WaveEditHistoryTest = WaveModelFixture;

} // namespace

TEST_F (WaveEditHistoryTest, UndoAndRedoWalkTheHistoryOfTheVisibleWave)
{
    // A new instance: the frame's snapshot is the only block, nothing to undo.
    model->handleAction (ActionId::undo);
    EXPECT_EQ (statusTexts(), std::vector<RecordedEvent> { textEvent (1, "There is no edit to undo.") });
    model->handleAction (ActionId::redo);
    EXPECT_EQ (statusTexts(), std::vector<RecordedEvent> { textEvent (1, "There is no edit to redo.") });

    // setPoint writes the table directly, so this takes no snapshot and sends no gestures.
    setPoint (0, 0, 1234, 0.4f, 2);
    const WavePointBlock before = table->waves[0];

    model->handleAction (ActionId::shapeSine);
    const WavePointBlock sine = table->waves[0];
    ASSERT_NE (sine, before);

    model->handleAction (ActionId::undo);
    EXPECT_EQ (table->waves[0], before);
    // One undo leaves exactly one block to redo.
    EXPECT_EQ (table->redoStack[0].size(), 1u);

    // Undo writes every value of the block back, each as its own gesture.
    sink.calls.clear();
    model->handleAction (ActionId::redo);
    EXPECT_EQ (table->waves[0], sine);
    // 40 slots times 3 values gives 120 gestures.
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

TEST_F (WaveEditHistoryTest, UndoAfterAutomationReturnsToTheLastEdit)
{
    model->handleAction (ActionId::shapeSine);
    const WavePointBlock sine = table->waves[0];

    // The host moves a point of the visible waveform after the guard window.
    now += 1000;
    // Host automation on wave 0, slot 1, y.
    model->pointFloatParameterChanged (yIndex (0, 1), 0.8f);
    const WavePointBlock automated = table->waves[0];
    ASSERT_NE (automated, sine);

    model->handleAction (ActionId::undo);
    EXPECT_EQ (table->waves[0], sine);
    ASSERT_EQ (table->redoStack[0].size(), 1u);
    // The redo entry is the automated block, so the automated state can be redone after the undo.
    EXPECT_EQ (table->redoStack[0][0], automated);
}

TEST_F (WaveEditHistoryTest, HistoryIsKeptPerWaveform)
{
    model->handleAction (ActionId::shapeSine);
    showWave (1);
    // Wave 1 has its own empty history.
    model->handleAction (ActionId::undo);

    EXPECT_EQ (statusTexts().back(), textEvent (1, "There is no edit to undo."));
    EXPECT_EQ (table->waves[0].type[1], 1) << "wave 0 keeps its sine";
}

TEST_F (WaveEditHistoryTest, CopyAndPasteGoAcrossWaveformsAndUndoRestoresThePasted)
{
    model->handleAction (ActionId::recallSnapshot);
    EXPECT_EQ (statusTexts(), std::vector<RecordedEvent> { textEvent (1, "There is no copied waveform to paste from buffer.") });
    EXPECT_TRUE (sink.calls.empty());

    model->handleAction (ActionId::shapeSquare);
    model->handleAction (ActionId::takeSnapshot);
    EXPECT_EQ (statusTexts().back(), textEvent (1, "Copied waveform to buffer."));
    // The frame's first snapshot plus the square make two entries; the copy adds none.
    EXPECT_EQ (table->undoStack[0].size(), 2u) << "a copy takes no snapshot";

    showWave (1);
    setPoint (1, 5, 300, 0.1f, 1);
    const WavePointBlock wave1 = table->waves[1];

    model->handleAction (ActionId::recallSnapshot);
    EXPECT_EQ (statusTexts().back(), textEvent (1, "Pasted waveform from buffer."));
    // The paste puts wave 0's square into wave 1.
    EXPECT_EQ (table->waves[1], table->waves[0]);

    model->handleAction (ActionId::undo);
    // Undo on wave 1 restores the points that setPoint wrote.
    EXPECT_EQ (table->waves[1], wave1);
}

TEST_F (WaveEditHistoryTest, AProgramChangeEmptiesTheHistoryOfEveryWave)
{
    model->handleAction (ActionId::shapeSine);
    showWave (4);
    model->handleAction (ActionId::shapeTriangle);
    // Nothing to redo, so the triangle stays.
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
    // programLoaded also empties the history of wave 4, which was visible when the sine was
    // applied.
    model->programLoaded();
    EXPECT_TRUE (table->undoStack[4].empty());
}
