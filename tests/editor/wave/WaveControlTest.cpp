/*
 * Checks the product editor's waveform control headless against a real AudioProcessor. Commands go
 * in as posted actions followed by a tick, and they come out as parameter gestures recorded by the
 * host listener. After each step the processor's point ports are compared with the model's point
 * table, including across a program switch, undo and redo, and closing and reopening the editor.
 * The fixture needs the processor prepared and listened to before priming, and the editor ticked
 * once so that both sides agree from the start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "WaveTestEditor.h"
#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/product/ParameterIndex.h"
#include "engine/wave/WaveProcessor.h"
#include "support/EventRecorder.h"

using namespace zb;
using namespace zb::test;

namespace
{

// The product's processor with the waveform editor open on it, headless.
class WaveControlTest : public ::testing::Test
{
protected:
    WaveControlTest()
    {
        processor.prepareToPlay (44100.0, 512);
        processor.addListener (&host);

        // Of these action ids, the opening test expects exactly 81, 83, 85 and 87, in that order.
        for (int id : { 78, 79, 81, 83, 85, 87 })
            recorder.listen (*editor->getDispatcher(), EventType::action, id);

        recorder.listen (*editor->getDispatcher(), EventType::text, StringId::status);
        // Priming and then ticking fills the model's table from the processor; the first test
        // compares all ten waves.
        processor.primeEditor();
        editor->tick();
    }

    ~WaveControlTest() override
    {
        // Reset explicitly, so the editor is gone before the host listener is removed; members
        // would only be destroyed after this body.
        editor.reset();
        processor.removeListener (&host);
    }

    int pointIndex (int wave, int slot, int field) const
    {
        // Field 0 is x, 1 is y and 2 is the point type, as processorPoints reads them.
        return ParameterIndex::firstPoint + WaveProcessor::pointParameterOffset (wave, slot, field);
    }

    // The points as the processor holds them.
    WavePointBlock processorPoints (int wave)
    {
        WavePointBlock block;

        // Forty slots per wave. x and type are read as step indices and y as the raw value, the
        // same units the table block holds.
        for (int slot = 0; slot < 40; ++slot)
        {
            block.x[slot] = processor.pointPorts[wave][0][slot]->stepIndex();
            block.y[slot] = processor.pointPorts[wave][1][slot]->getValue();
            block.type[slot] = processor.pointPorts[wave][2][slot]->stepIndex();
        }

        return block;
    }

    void press (int id)
    {
        // The tick is what lets the posted command run and reach the processor.
        editor->wave->postAction (id);
        editor->tick();
    }

    const WavePointBlock& tablePoints (int wave) { return editor->model().getTable().waves[wave]; }

    AudioProcessor processor;
    HostRecorder host;
    EventRecorder recorder;
    // Built after processor, host and recorder because it is declared last, and it needs the
    // processor at construction.
    std::unique_ptr<WaveTestEditor> editor = std::make_unique<WaveTestEditor> (processor);
};

} // namespace

TEST_F (WaveControlTest, OpensAtItsPlaceWithTheProcessorsPointsAndTellsTheButtons)
{
    EXPECT_EQ (editor->wave->getBounds(), juce::Rectangle<int> (29, 12, 281, 636));
    EXPECT_EQ (editor->wave->getComponent().getBounds(), juce::Rectangle<int> (0, 0, 281, 636));

    for (int wave = 0; wave < 10; ++wave)
        EXPECT_EQ (tablePoints (wave), processorPoints (wave)) << "wave " << wave;

    std::vector<RecordedEvent> states;

    for (const auto& e : recorder.take())
        if (e.type == EventType::action)
            states.push_back (e);

    // Only action events are compared; the status texts recorded alongside are dropped.
    EXPECT_EQ (states, (std::vector<RecordedEvent> { actionEvent (81), actionEvent (83), actionEvent (85), actionEvent (87) }));
}

TEST_F (WaveControlTest, AButtonsCommandReachesTheProcessorAsGestures)
{
    host.calls.clear();
    press (ActionId::shapeSine);

    const auto gestures = host.gestures();
    ASSERT_FALSE (gestures.empty()) << "every edit is a begin, a change and an end";
    EXPECT_EQ (gestures.front().first, pointIndex (0, 0, 2)) << "the shape clears the types first";
    EXPECT_EQ (processorPoints (0), tablePoints (0));
    EXPECT_EQ (tablePoints (0).x[1], 2048);
    // Slot 1's x of 2048 normalises to 2048 / 8192 = 0.25.
    EXPECT_EQ (processor.getParameterValue (pointIndex (0, 1, 0)), 0.25f);

    // The values come back through the queue and change nothing.
    const auto before = tablePoints (0);
    // This tick brings back the values the command just sent.
    editor->tick();
    EXPECT_EQ (tablePoints (0), before);
}

TEST_F (WaveControlTest, TheVisibleWaveParameterChoosesTheWaveThatCommandsEdit)
{
    // 0.3 selects wave index 3, as the assertion below requires.
    processor.setParameterValue (ParameterIndex::visibleWave, 0.3f, false);
    editor->tick();
    ASSERT_EQ (editor->model().getVisibleWave(), 3);

    press (ActionId::shapeSawUp);
    EXPECT_EQ (processorPoints (3).x[1], 8191);
    EXPECT_EQ (processorPoints (3).type[2], 0);
}

TEST_F (WaveControlTest, AProgramSwitchRightAfterACommandKeepsTheNewProgramsPoints)
{
    // Frozen time: the switch lands well inside the 200 ms after the command.
    editor->model().setClock ([] { return juce::uint32 (5000); });

    press (ActionId::shapeSine);
    const auto sine = tablePoints (0);

    processor.setCurrentProgram (5);
    const auto loaded = processorPoints (0);
    ASSERT_NE (loaded, sine) << "program 5 draws wave 1 differently";

    host.calls.clear();
    editor->tick();

    // The switch is seen once, on this tick.
    EXPECT_EQ (editor->programChanges, 1);
    EXPECT_EQ (tablePoints (0), loaded);
    EXPECT_EQ (processorPoints (0), loaded) << "nothing of the old program is sent back";
    EXPECT_TRUE (host.calls.empty());

    // The old program's history is gone: undo cannot write it into this one.
    recorder.take();
    press (ActionId::undo);
    EXPECT_EQ (recorder.take().back(), textEvent (StringId::status, "There is no edit to undo."));
    EXPECT_EQ (processorPoints (0), loaded);
}

TEST_F (WaveControlTest, UndoAndRedoRoundTripThroughTheProcessor)
{
    const auto original = processorPoints (0);
    press (ActionId::invertY);
    const auto inverted = processorPoints (0);
    ASSERT_NE (inverted, original);

    // Settles the inverted values before the undo runs.
    editor->tick();
    press (ActionId::undo);
    EXPECT_EQ (processorPoints (0), original);
    editor->tick();
    EXPECT_EQ (tablePoints (0), original);

    press (ActionId::redo);
    EXPECT_EQ (processorPoints (0), inverted);
    editor->tick();
    EXPECT_EQ (tablePoints (0), inverted);
}

TEST_F (WaveControlTest, ClosingAndReopeningKeepsHistoryAndCopy)
{
    press (ActionId::shapeTriangle);
    press (ActionId::takeSnapshot);

    // The new editor opens the way the fixture does, primed and then ticked.
    editor.reset();
    editor = std::make_unique<WaveTestEditor> (processor);
    processor.primeEditor();
    editor->tick();

    press (ActionId::undo);
    // Undo still works here, so history outlived the closed editor.
    EXPECT_NE (tablePoints (0).x[0], 2048) << "the triangle was undone in the new window";

    // 0.1 selects wave index 1, which the message calls wave 2.
    processor.setParameterValue (ParameterIndex::visibleWave, 0.1f, false);
    editor->tick();
    press (ActionId::recallSnapshot);
    EXPECT_EQ (processorPoints (1).x[0], 2048) << "the copy pasted into wave 2";
}
