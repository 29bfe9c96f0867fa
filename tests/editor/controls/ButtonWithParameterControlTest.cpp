/*
 * Tests the zoom button, a control on scopeZoomIndex that is both a click button and a drag
 * control for that parameter. The fixture registers the control, sets the parameter to 0.5 and
 * ticks the editor so that the control holds it, then clears the recorded edits. `press`, `moveUp`
 * and `release` call the control's own handlers with events made on its inner Button. The fake
 * pointer records where the pointer is warped. A press and release posts one zoomClicked action
 * inside a begin and end edit. A drag of more than 3 pixels moves the value by 0.005 a pixel and
 * posts nothing. A ctrl-click resets the value to 0.2.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/base/FakePointer.h"
#include "editor/base/MouseEvents.h"
#include "editor/base/RecordingEditor.h"
#include "editor/controls/Button.h"
#include "editor/controls/ButtonWithParameterControl.h"
#include "support/EventRecorder.h"
#include "support/TestProcessor.h"

using namespace zb;
using namespace zb::test;

namespace
{
    using Mods = juce::ModifierKeys;
    constexpr int zoom = TestProcessor::scopeZoomIndex;
    constexpr float defaultZoom = 0.2f;

    class ZoomButtonTest : public ::testing::Test
    {
    protected:
        ZoomButtonTest()
        {
            recorder.listen (*editor->getDispatcher(), EventType::action, ActionId::zoomClicked);
            editor->registerControl (&zoomButton);
            // The tick hands 0.5 to the control as its starting value, and clearing the edits
            // hides that setup from the tests.
            processor.setParameterValue (zoom, 0.5f, false);
            editor->timerCallback();
            editor->edits.clear();
        }

        // Press, an optional move of `up` pixels upwards, release: on the
        // button, heard by the control as its listener.
        void press (Mods mods = {})
        {
            zoomButton.mouseDown (mouseEventFor (button(), at, mods.withFlags (Mods::leftButtonModifier)));
        }

        void moveUp (int up, Mods mods = {})
        {
            zoomButton.mouseDrag (mouseEventFor (button(), at.translated (0.0f, (float) -up),
                                                 mods.withFlags (Mods::leftButtonModifier), at));
        }

        void release (Mods mods = {}, juce::Point<float> where = { 9.0f, 9.0f })
        {
            zoomButton.mouseUp (mouseEventFor (button(), where, mods, at));
        }

        int clicksPosted()
        {
            editor->drainEvents();
            return (int) recorder.take().size();
        }

        Button& button() { return zoomButton.getButton(); }

        // Keeps the pointer's position and every move, so the drag test can check that the pointer
        // was pinned.
        FakePointer pointer;
        TestProcessor processor;
        std::unique_ptr<RecordingEditor> editor = std::make_unique<RecordingEditor> (processor);
        ButtonWithParameterControl zoomButton { *editor, zoom, defaultZoom, "Zoom" };
        EventRecorder recorder;
        // The press point, the middle of the 18 × 18 button.
        const juce::Point<float> at { 9.0f, 9.0f };
    };
}

TEST_F (ZoomButtonTest, IsTheZoomPictureAndLearnsNothing)
{
    EXPECT_EQ (zoomButton.getLocalBounds(), juce::Rectangle<int> (0, 0, 18, 18));
    EXPECT_EQ (button().getNumFrames(), 3);
    EXPECT_FALSE (button().isToggleButton());

    // The learn-mode action reaches the control but does not put it into learn mode.
    editor->postAction (ActionId::midiLearnOn);
    editor->drainEvents();
    EXPECT_FALSE (zoomButton.inLearnMode());
}

TEST_F (ZoomButtonTest, AClickPostsZoomOnRelease)
{
    press();
    EXPECT_EQ (clicksPosted(), 0);
    release();
    EXPECT_EQ (clicksPosted(), 1);
    // A click opens and closes an edit on the parameter, here index 14, without setting a value.
    EXPECT_EQ (editor->edits, (std::vector<std::string> { "begin 14", "end 14" }));

    // Released outside: no click.
    press();
    // 9,30 lies below the 18-pixel button.
    release ({}, { 9.0f, 30.0f });
    EXPECT_EQ (clicksPosted(), 0);
}

TEST_F (ZoomButtonTest, MovesOfThreePixelsOrLessAreStillAClick)
{
    press();
    // Up 3 and back down 3 stays within the click threshold, so there is no drag.
    moveUp (3);
    moveUp (-3);
    release();

    EXPECT_EQ (clicksPosted(), 1);
    EXPECT_FALSE (zoomButton.wasDragged());
    EXPECT_EQ (editor->edits, (std::vector<std::string> { "begin 14", "end 14" }));
}

TEST_F (ZoomButtonTest, ADragChangesTheZoomAndPostsNothing)
{
    press();
    moveUp (10);
    EXPECT_FLOAT_EQ (processor.getParameterValue (zoom), 0.5f + 10 * 0.005f);
    EXPECT_EQ (pointer.position, pointer.moves.front());   // pinned where the press began
    release();

    EXPECT_TRUE (zoomButton.wasDragged());
    EXPECT_EQ (clicksPosted(), 0);

    // The first applied step is at least 4 pixels: 0.02 of the range.
    editor->timerCallback();
    press();
    moveUp (4);
    release();
    EXPECT_FLOAT_EQ (processor.getParameterValue (zoom), 0.55f + 4 * 0.005f);
    EXPECT_EQ (clicksPosted(), 0);
}

TEST_F (ZoomButtonTest, CtrlClickResetsSilently)
{
    press (Mods::ctrlModifier);
    release (Mods::ctrlModifier);

    EXPECT_FLOAT_EQ (processor.getParameterValue (zoom), defaultZoom);
    EXPECT_EQ (clicksPosted(), 0);
}

TEST_F (ZoomButtonTest, TheWheelMovesTheZoomOncePerTurn)
{
    // JUCE gives the control the turn as the button's listener and again as
    // the button's parent; only the first counts.
    const auto overButton = mouseEventFor (button(), at);
    // One turn is an edit of 0.025, to 0.525. The second call, the same turn seen as the parent,
    // sends nothing.
    zoomButton.mouseWheelMove (overButton, wheelOf (1.0f));
    zoomButton.mouseWheelMove (overButton.getEventRelativeTo (&zoomButton), wheelOf (1.0f));

    EXPECT_EQ (editor->edits, (std::vector<std::string> { "edit 14 0.52500" }));
}
