/*
 * Tests the MIDI learn overlay that completeEditor builds: its size and remove button, the
 * controller text it shows for each learn event posted on the editor's dispatcher, what it keeps
 * once learning is turned off, and the mapping-removed event its remove button sends. Every step
 * posts an event and calls drain() before reading the display.
 */
#include <gtest/gtest.h>

#include "../controls/ControlTestSupport.h"
#include "editor/controls/Button.h"
#include "editor/overlays/MidiLearnDisplay.h"
#include "engine/events/MidiLearnEvent.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class MidiLearnDisplayTest : public ControlTest
    {
    protected:
        MidiLearnDisplayTest()
        {
            // Records only mapping-removed learn events from the processor's dispatcher, so the
            // remove-button test can compare the exact list it gets.
            recorder.listen (*processor.dispatcher, EventType::midiLearn, MidiLearnId::mappingRemoved);
        }

        void learnEvent (int id, int controller, int parameter)
        {
            // Posts a learn event with the given id, controller and parameter index; the display
            // is read only after the following drain().
            editor->getDispatcher()->post (MidiLearnEvent (id, nullptr, controller, -1, parameter, false), false);
            drain();
        }

        // The one completeEditor makes.
        MidiLearnDisplay& display = *[this]
        {
            // The timer is stopped right after completion, so nothing timed runs between a test's
            // steps.
            editor->completeEditor();
            editor->stopTimer();
            return static_cast<MidiLearnDisplay*> (editor->getMidiLearnDisplay());
        }();
    };
}

TEST_F (MidiLearnDisplayTest, ButtonAboveTheControllerNumber)
{
    EXPECT_EQ (display.getWidth(), 30);
    EXPECT_EQ (display.getHeight(), 40);
    EXPECT_EQ (display.getRemoveButton().getBounds(), juce::Rectangle<int> (9, 5, 11, 11));
    EXPECT_EQ (display.getControllerText(), "Off");
    EXPECT_FALSE (display.isVisible());
}

TEST_F (MidiLearnDisplayTest, ShowsTheControllerOfEachLearnEventAndForgetsItWhenLearningEnds)
{
    // Controllers of -1 and 0 both read as Off, whether learning or learned. The parameter index
    // 16 is kept for every event.
    const struct { int id, controller; const char* text; } cases[] = {
        { MidiLearnId::learnControl, -1, "Off" },
        { MidiLearnId::learnControl, 0, "Off" },
        { MidiLearnId::learnControl, 7, "7" },
        { MidiLearnId::learned, 64, "64" },
        { MidiLearnId::learned, -1, "Off" },
    };

    for (const auto& c : cases)
    {
        learnEvent (c.id, c.controller, 16);
        EXPECT_EQ (display.getControllerText(), c.text) << c.controller;
        EXPECT_EQ (display.getController(), c.controller);
        EXPECT_EQ (display.getParameterIndex(), 16);
    }

    // Turning MIDI learn off resets the controller and the parameter index to 0 but leaves the
    // last text, 7, on show.
    learnEvent (MidiLearnId::learned, 7, 16);
    editor->postAction (ActionId::midiLearnOff);
    drain();
    EXPECT_EQ (display.getController(), 0);
    EXPECT_EQ (display.getParameterIndex(), 0);
    EXPECT_EQ (display.getControllerText(), "7");
}

TEST_F (MidiLearnDisplayTest, TheRemoveButtonAsksTheProcessorToForgetTheAssignment)
{
    learnEvent (MidiLearnId::learnControl, 7, 16);
    display.buttonClicked (&display.getRemoveButton().getButton());
    drain();

    EXPECT_EQ (display.getControllerText(), "Off");
    EXPECT_EQ (recorder.take(), (std::vector<RecordedEvent> { zb::test::learnEvent (MidiLearnId::mappingRemoved, 7, -1, 16) }));
}
