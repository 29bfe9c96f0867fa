/*
 * Checks the queue that carries parameter values and program changes from the processor to the
 * editor's timer. Each test builds a TestProcessor and a RecordingEditor whose arrivals log what
 * every tick delivers, and to whom. A full queue drops the item that does not fit and marks the
 * loss. The next tick then delivers the queued items in order, followed by every parameter read
 * afresh in index order, and then clears the mark. Other tests cover attaching and detaching,
 * fan-out to registered controls before the editor, program-change order, priming and a
 * replacement editor starting fresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RecordingEditor.h"
#include "support/TestProcessor.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class ParameterQueueTest : public ::testing::Test
    {
    protected:
        TestProcessor processor;
        std::unique_ptr<RecordingEditor> editor = std::make_unique<RecordingEditor> (processor);

        // Shortcut to the editor's log; it must be fetched again after the editor is replaced.
        std::vector<Arrival>& arrivals() { return editor->arrivals; }
    };
}

TEST_F (ParameterQueueTest, TheEditorAttachesItsQueueAndDetachesItWhenItGoes)
{
    EXPECT_EQ (processor.getParameterSink(), &editor->getParameterSink());
    EXPECT_EQ (processor.dispatcher->getLinked(), editor->getDispatcher());

    editor.reset();

    EXPECT_EQ (processor.getParameterSink(), nullptr);
    EXPECT_EQ (processor.dispatcher->getLinked(), nullptr);
}

TEST_F (ParameterQueueTest, AFullQueueDropsTheNextItemAndKeepsTheFirstInOrder)
{
    const int count = processor.getParameterCount();

    // capacity + 1 pushes: the last one finds the queue full and is dropped.
    for (int i = 0; i < ParameterQueue::capacity + 1; ++i)
        editor->pushIntParameter (i % count, i);

    editor->timerCallback();

    // The queued items in order, then, for the one that was lost, every
    // parameter as the processor holds it.
    ASSERT_EQ ((int) arrivals().size(), ParameterQueue::capacity + count);

    // The first capacity arrivals are the queued pushes in their original order.
    for (int i = 0; i < ParameterQueue::capacity; ++i)
    {
        ASSERT_EQ (arrivals()[(size_t) i].index, i % count);
        ASSERT_EQ (arrivals()[(size_t) i].step, i);
    }

    // Then one fresh arrival per parameter, in index order, stands in for the lost push.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ (arrivals()[(size_t) (ParameterQueue::capacity + i)].index, i);
}

TEST_F (ParameterQueueTest, ADroppedValueIsReadFromTheProcessorAtTheNextTick)
{
    // Fills the queue, so the processor's next changes cannot be queued.
    for (int i = 0; i < ParameterQueue::capacity; ++i)
        editor->pushFloatParameter (TestProcessor::mixIndex, 0.25f);

    // The processor holds 0.75 now, but the full queue lost the news.
    processor.setParameterValue (TestProcessor::mixIndex, 0.75f, false);
    // The test expects this parameter to arrive as int step 3, and 0.95 as step 9 in a later test.
    processor.setParameterValue (TestProcessor::usedWaveIndex, 0.35f, false);

    editor->timerCallback();

    // The last arrival per index is kept, which for a drop is the fresh read.
    std::vector<Arrival> lastMix, lastUsedWave;

    for (const auto& a : arrivals())
    {
        if (a.index == TestProcessor::mixIndex)
            lastMix = { a };
        if (a.index == TestProcessor::usedWaveIndex)
            lastUsedWave = { a };
    }

    ASSERT_EQ (lastMix.size(), 1u);
    EXPECT_FALSE (lastMix[0].isInt);
    EXPECT_FLOAT_EQ (lastMix[0].value, 0.75f);
    ASSERT_EQ (lastUsedWave.size(), 1u);
    EXPECT_TRUE (lastUsedWave[0].isInt);
    EXPECT_EQ (lastUsedWave[0].step, 3);

    // Every parameter was read afresh once; the mark is then gone.
    EXPECT_EQ ((int) arrivals().size(), ParameterQueue::capacity + processor.getParameterCount());
    // With the mark cleared and nothing queued, the next tick must deliver nothing.
    arrivals().clear();
    editor->timerCallback();
    EXPECT_TRUE (arrivals().empty());
}

TEST_F (ParameterQueueTest, TheFreshReadComesAfterTheQueuedValuesOfTheSameTick)
{
    // capacity - 10 pushes leave ten slots: the processor's change takes one, nine of the twenty
    // pushes fit, and the other eleven are dropped.
    for (int i = 0; i < ParameterQueue::capacity - 10; ++i)
        editor->pushFloatParameter (TestProcessor::speedIndex, 0.1f);

    processor.setParameterValue (TestProcessor::mixIndex, 0.6f, false);   // queued
    for (int i = 0; i < 20; ++i)
        editor->pushFloatParameter (TestProcessor::mixIndex, 0.2f);       // some of these are dropped

    editor->timerCallback();

    ASSERT_FALSE (arrivals().empty());
    const int count = processor.getParameterCount();
    const auto& last = arrivals().back();
    // The fresh read runs after the queued items and in index order, so the last arrival is the
    // highest index.
    EXPECT_EQ (last.index, count - 1);
    EXPECT_EQ ((int) arrivals().size(), ParameterQueue::capacity + count);

    // Mix: the queued values first, the processor's own value last.
    float lastMix = -1.0f;
    for (const auto& a : arrivals())
        if (a.index == TestProcessor::mixIndex)
            lastMix = a.value;

    // The pushes only reach the editor, while the processor still holds 0.6; that value arriving
    // last shows the fresh read comes after the queue.
    EXPECT_FLOAT_EQ (lastMix, 0.6f);
}

TEST_F (ParameterQueueTest, NoDropMeansNoFreshRead)
{
    processor.setParameterValue (TestProcessor::mixIndex, 0.5f, false);
    processor.setParameterValue (TestProcessor::usedWaveIndex, 0.95f, false);
    editor->timerCallback();

    ASSERT_EQ (arrivals().size(), 2u);
    EXPECT_EQ (arrivals()[0].index, TestProcessor::mixIndex);
    EXPECT_FLOAT_EQ (arrivals()[0].value, 0.5f);
    EXPECT_EQ (arrivals()[1].index, TestProcessor::usedWaveIndex);
    EXPECT_TRUE (arrivals()[1].isInt);
    EXPECT_EQ (arrivals()[1].step, 9);
}

TEST_F (ParameterQueueTest, EveryChangeIsDeliveredToEveryControlOfItsIndexThenToTheEditor)
{
    auto& log = arrivals();
    RecordingControl a (*editor, TestProcessor::mixIndex, "a", log);
    RecordingControl b (*editor, TestProcessor::mixIndex, "b", log);
    RecordingControl twoIndices (*editor, TestProcessor::speedIndex, "c", log);

    editor->registerControl (&a);
    editor->registerControl (&b);
    // Registering the same control twice, or again under its own index, adds it once; twoIndices
    // joins mix through the indexed overload, so mix has three controls.
    editor->registerControl (&a);                               // once is enough
    editor->registerControl (TestProcessor::mixIndex, &a);
    editor->registerControl (&twoIndices);
    editor->registerControl (TestProcessor::mixIndex, &twoIndices);

    const float values[] = { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f };

    for (float v : values)
        processor.setParameterValue (TestProcessor::mixIndex, v, false);

    processor.setParameterValue (TestProcessor::speedIndex, 0.9f, false);
    processor.setParameterValue (TestProcessor::loopLengthIndex, 0.5f, false);   // no control
    editor->timerCallback();

    // Each mix change reaches a, b and c in registration order, then the editor; speed reaches c
    // and the editor; loop length has no control and reaches only the editor.
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i)
        for (auto* who : { "a", "b", "c", "editor" })
            expected.push_back (who);
    for (auto* who : { "c", "editor", "editor" })
        expected.push_back (who);

    ASSERT_EQ (log.size(), expected.size());

    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ (log[i].who, expected[i]) << "arrival " << i;

    // The first 20 arrivals are five values times four recipients, so i / 4 picks the value.
    for (size_t i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ (log[i].value, values[i / 4]) << "arrival " << i;

    EXPECT_EQ (log[20].index, TestProcessor::speedIndex);
    EXPECT_EQ (log[22].index, TestProcessor::loopLengthIndex);
    EXPECT_EQ (editor->getControls (TestProcessor::mixIndex).size(), 3u);
}

TEST_F (ParameterQueueTest, AProgramChangeArrivesInOrderWithTheValues)
{
    processor.setParameterValue (TestProcessor::mixIndex, 0.5f, false);
    // The program change is queued between two values and must arrive between them.
    editor->pushProgramChange();
    processor.setParameterValue (TestProcessor::mixIndex, 0.25f, false);
    editor->timerCallback();

    ASSERT_EQ (arrivals().size(), 3u);
    EXPECT_FLOAT_EQ (arrivals()[0].value, 0.5f);
    EXPECT_EQ (arrivals()[1].who, "program change");
    EXPECT_FLOAT_EQ (arrivals()[2].value, 0.25f);
}

TEST_F (ParameterQueueTest, ADroppedProgramChangeStillArrivesBeforeTheFreshValues)
{
    // The queue is full, so the program change is dropped, yet it still arrives right after the
    // queued items and before the fresh read from index 0.
    for (int i = 0; i < ParameterQueue::capacity; ++i)
        editor->pushFloatParameter (TestProcessor::speedIndex, 0.3f);

    editor->pushProgramChange();
    editor->timerCallback();

    ASSERT_EQ ((int) arrivals().size(), ParameterQueue::capacity + 1 + processor.getParameterCount());
    EXPECT_EQ (arrivals()[(size_t) ParameterQueue::capacity].who, "program change");
    EXPECT_EQ (arrivals()[(size_t) ParameterQueue::capacity + 1].index, 0);
}

TEST_F (ParameterQueueTest, PrimingTheEditorDeliversEveryValueInIndexOrderAtTheFirstTick)
{
    // Priming delivers nothing by itself; the values arrive at the next tick.
    processor.primeEditor();
    EXPECT_TRUE (arrivals().empty());

    editor->timerCallback();

    ASSERT_EQ ((int) arrivals().size(), processor.getParameterCount());

    for (int i = 0; i < processor.getParameterCount(); ++i)
        ASSERT_EQ (arrivals()[(size_t) i].index, i);
}

TEST_F (ParameterQueueTest, ClosingTheEditorDropsWhatWaitsAndTheNextEditorStartsFresh)
{
    processor.setParameterValue (TestProcessor::mixIndex, 0.5f, false);
    editor.reset();

    // This change happens with no editor attached, and the new editor's first tick receives
    // nothing from before it existed.
    processor.setParameterValue (TestProcessor::mixIndex, 0.6f, false);   // nobody listens
    editor = std::make_unique<RecordingEditor> (processor);
    editor->timerCallback();
    EXPECT_TRUE (arrivals().empty());

    processor.primeEditor();
    editor->timerCallback();
    // Priming delivers in index order, so the arrival at position mixIndex is mix, carrying the
    // 0.6 the processor holds.
    EXPECT_FLOAT_EQ (arrivals()[TestProcessor::mixIndex].value, 0.6f);
}
