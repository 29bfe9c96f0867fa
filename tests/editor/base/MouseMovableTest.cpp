/*
 * Checks how a MouseMovable control turns drags, wheel moves and ctrl-clicks into parameter edits,
 * gestures and pointer handling. The fixture installs a FakePointer at (300, 400), builds a
 * processor and editor, and registers one control on the zoom index with default 0.3. Helpers
 * press, drag, release and wheel at a fixed point inside the control. showValue sets the
 * processor, ticks the editor so the control learns the value, then clears the editor's record, so
 * each case sees only its own edits. The tests cover step sizes, clamping, gestures, defaults,
 * echoes and pointer pinning.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FakePointer.h"
#include "MouseEvents.h"
#include "RecordingEditor.h"
#include "support/TestProcessor.h"
#include "editor/base/Mouse.h"
#include "editor/base/MouseMovable.h"

using namespace zb;
using namespace zb::test;

namespace
{
    using Mods = juce::ModifierKeys;

    constexpr int zoom = TestProcessor::scopeZoomIndex;
    constexpr float defaultZoom = 0.3f;

    class Movable : public MouseMovable
    {
    public:
        explicit Movable (ControlHost& editor) : MouseMovable (editor, zoom, "Zoom", defaultZoom, false, true)
        {
            // 40 by 40 bounds contain the fixed press point (10, 20) used by every helper.
            setBounds (0, 0, 40, 40);
        }

        // Indices added here are also set to the default by a ctrl-click, and the alt list only
        // when alt is held too, as the ctrl-click test expects.
        void link (int index)    { linkedParameters.add (index); }
        void altLink (int index) { altLinkedParameters.add (index); }
    };

    class MouseMovableTest : public ::testing::Test
    {
    protected:
        MouseMovableTest()
        {
            // The pointer starts here, so tests can check that drags put it back at (300, 400).
            pointer.position = { 300, 400 };
            // Registered so that editor ticks deliver zoom values to the control.
            editor->registerControl (&control);
        }

        // The processor holds v and the control has been told.
        void showValue (float v)
        {
            processor.setParameterValue (zoom, v, false);
            editor->timerCallback();
            // On failure this ASSERT returns only from the helper; the calling test carries on.
            ASSERT_FLOAT_EQ (control.getValue(), v);
            editor->edits.clear();
            editor->editedValues.clear();
        }

        void press (Mods mods)
        {
            control.mouseDown (mouseEventFor (control, down, mods));
        }

        // The pointer moved `up` pixels upwards since the last step.
        void drag (int up, Mods mods)
        {
            // Screen y grows downwards, so `up` pixels upwards is a negative y offset; the press
            // point stays as down, so every drag event reports where the button went down.
            control.mouseDrag (mouseEventFor (control, down.translated (0.0f, (float) -up), mods, down));
        }

        void release (Mods mods = {})
        {
            control.mouseUp (mouseEventFor (control, down, mods));
        }

        void wheel (float w, Mods mods)
        {
            control.mouseWheelMove (mouseEventFor (control, down, mods), wheelOf (w));
        }

        // Members are built in order and destroyed in reverse: the pointer is installed before the
        // control and removed after it, and the control goes before the editor it refers to.
        FakePointer pointer;
        TestProcessor processor;
        std::unique_ptr<RecordingEditor> editor = std::make_unique<RecordingEditor> (processor);
        Movable control { *editor };
        const juce::Point<float> down { 10.0f, 20.0f };
    };

    const Mods left (Mods::leftButtonModifier);
    const Mods right (Mods::rightButtonModifier);
    const Mods middle (Mods::middleButtonModifier);
    const Mods shift (Mods::shiftModifier);
    const Mods ctrl (Mods::ctrlModifier);
    const Mods alt (Mods::altModifier);

    // Merges the flags of two modifier sets, so cases can write left | shift.
    Mods operator| (Mods a, Mods b) { return a.withFlags (b.getRawFlags()); }
}

TEST_F (MouseMovableTest, ADragStepMovesByItsDistanceTimesTheSensitivity)
{
    struct Case
    {
        const char* what;
        float from;
        Mods mods;
        int up;
        // Cases marked negative must send no edit and move no pointer.
        float expected;   // negative: nothing is sent
    };

    // A step moves 0.005 per pixel, or 0.00025 per pixel with shift or both buttons; 0.98 + 10 *
    // 0.005 = 1.03 clamps to 1.0, and 0.01 - 0.05 clamps to 0.0.
    const Case cases[] = {
        { "10 px up",              0.5f,  left,                  10,  0.5f + 10 * 0.005f },
        { "10 px down",            0.5f,  left,                 -10,  0.5f - 10 * 0.005f },
        { "right button",          0.5f,  right,                 10,  0.5f + 10 * 0.005f },
        { "fine with SHIFT",       0.5f,  left | shift,          10,  0.5f + 10 * 0.00025f },
        { "fine with both buttons",0.5f,  left | right,          10,  0.5f + 10 * 0.00025f },
        { "fine downwards",        0.5f,  left | shift,         -10,  0.5f - 10 * 0.00025f },
        { "clamped at the top",    0.98f, left,                  10,  1.0f },
        { "clamped at the bottom", 0.01f, left,                 -10,  0.0f },
        { "middle button only",    0.5f,  middle,                10, -1.0f },
        { "no vertical movement",  0.5f,  left,                   0, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        showValue (c.from);
        press (c.mods);
        // Pressing may place the pointer, so the log is cleared to count only what the drag step
        // does.
        pointer.moves.clear();
        drag (c.up, c.mods);

        if (c.expected < 0.0f)
        {
            EXPECT_TRUE (editor->editedValues.empty());
            EXPECT_TRUE (pointer.moves.empty());
        }
        else
        {
            ASSERT_EQ (editor->editedValues.size(), 1u);
            EXPECT_FLOAT_EQ (editor->editedValues[0], c.expected);
            EXPECT_FLOAT_EQ (processor.getParameterValue (zoom), c.expected);
            // An accepted step puts the pointer back exactly once, at the point where the drag
            // began.
            EXPECT_EQ (pointer.moves, (std::vector<juce::Point<int>> { { 300, 400 } }));
        }

        // Releasing and ticking ends the gesture and lets the echo come back before the next case
        // starts.
        release();
        editor->timerCallback();
    }
}

TEST_F (MouseMovableTest, TheWheelMovesByItsIncrementWithoutAGesture)
{
    struct Case
    {
        Mods mods;
        float w;
        float perIncrement;
    };

    // Per wheel unit the control moves 0.025, 0.00125 with shift, or 0.125 with ctrl; with both
    // ctrl and shift the ctrl increment applies: 0.5 + 0.6 * 0.125 = 0.575.
    const Case cases[] = {
        { {},           1.0f,  0.025f },
        { {},          -0.4f,  0.025f },
        { shift,        1.0f,  0.00125f },
        { ctrl,         1.0f,  0.125f },
        { ctrl | shift, 0.6f,  0.125f },   // CTRL wins
    };

    for (const auto& c : cases)
    {
        showValue (0.5f);
        wheel (c.w, c.mods);

        // A single recorded edit means no gesture begin or end surrounds a wheel move.
        ASSERT_EQ (editor->edits.size(), 1u);
        EXPECT_FLOAT_EQ (editor->editedValues[0], 0.5f + c.w * c.perIncrement) << c.w;
        editor->timerCallback();
    }
}

TEST_F (MouseMovableTest, AGestureBeginsOnPressAndEndsOnReleaseAroundItsSteps)
{
    showValue (0.5f);
    press (left);
    drag (10, left);
    drag (-4, left);
    release();

    // 0.5 + 10 * 0.005 = 0.55; the next step of -4 pixels builds on 0.55 without a tick in
    // between, giving 0.55 - 0.02 = 0.53.
    EXPECT_EQ (editor->edits, (std::vector<std::string> { "begin 14", "edit 14 0.55000", "edit 14 0.53000", "end 14" }));
}

TEST_F (MouseMovableTest, CtrlClickSendsTheDefaultEvenWhenItIsAlreadySet)
{
    control.link (TestProcessor::speedIndex);
    control.altLink (TestProcessor::mixIndex);
    // The control already shows its default, yet ctrl-click must still send it.
    showValue (defaultZoom);

    press (left | ctrl);
    release (ctrl);
    // Plain ctrl sets zoom (14) and the linked speed (5); ctrl with alt also sets the alt-linked
    // mix (16), all inside one gesture.
    EXPECT_EQ (editor->edits, (std::vector<std::string> { "begin 14", "edit 14 0.30000", "edit 5 0.30000", "end 14" }));

    editor->edits.clear();
    press (left | ctrl | alt);
    release (ctrl | alt);
    EXPECT_EQ (editor->edits, (std::vector<std::string> { "begin 14", "edit 14 0.30000", "edit 5 0.30000", "edit 16 0.30000", "end 14" }));
    EXPECT_FLOAT_EQ (processor.getParameterValue (TestProcessor::mixIndex), defaultZoom);
}

TEST_F (MouseMovableTest, StepsInsideOneTickBuildOnTheValueTheControlSentLast)
{
    showValue (0.0f);
    press (left);

    // 200 pixels cover the range even when no value comes back in between.
    for (int i = 0; i < 20; ++i)
        drag (10, left);

    // Twenty 10-pixel steps at 0.005 add 1.0, so reaching 1.0 shows each step built on the last
    // sent value, since no tick delivers values in between.
    EXPECT_FLOAT_EQ (editor->editedValues.back(), 1.0f);
    EXPECT_FLOAT_EQ (processor.getParameterValue (zoom), 1.0f);
    release();
}

TEST_F (MouseMovableTest, EchoesOfEarlierStepsKeepThePendingValueAndOtherValuesReplaceIt)
{
    showValue (0.5f);
    press (left);
    drag (10, left);   // 0.55
    drag (10, left);   // 0.60

    // Only the first step has come back: the next builds on the second.
    control.parameterFloatChanged (zoom, editor->editedValues[0]);
    drag (10, left);
    ASSERT_EQ (editor->editedValues.size(), 3u);
    EXPECT_FLOAT_EQ (editor->editedValues[2], editor->editedValues[1] + 10 * 0.005f);

    // Every step back through the queue: the control shows the last one and goes on from it.
    editor->timerCallback();
    // After a tick delivers every echo, the control shows the last sent value and the next step
    // starts from there.
    EXPECT_FLOAT_EQ (control.getValue(), editor->editedValues.back());
    const float shown = control.getValue();
    drag (10, left);
    EXPECT_FLOAT_EQ (editor->editedValues.back(), shown + 10 * 0.005f);

    // Automation moved the parameter meanwhile: its value is where the next step starts.
    processor.setParameterValue (zoom, 0.2f, false);
    editor->timerCallback();
    drag (10, left);
    EXPECT_FLOAT_EQ (editor->editedValues.back(), 0.2f + 10 * 0.005f);
    release();
}

TEST_F (MouseMovableTest, NothingIsEditedBeforeTheFirstValueArrives)
{
    // A fresh control, not yet told any value.
    Movable fresh (*editor);
    // -1 is what an untold control reports, and with it drags and wheel moves send nothing.
    ASSERT_FLOAT_EQ (fresh.getValue(), -1.0f);

    fresh.mouseDown (mouseEventFor (fresh, down, left));
    fresh.mouseDrag (mouseEventFor (fresh, down.translated (0.0f, -10.0f), left, down));
    fresh.mouseWheelMove (mouseEventFor (fresh, down), wheelOf (1.0f));
    fresh.mouseUp (mouseEventFor (fresh, down));
    EXPECT_TRUE (editor->editedValues.empty());

    // The default needs no value to start from; the next step builds on it.
    fresh.mouseDown (mouseEventFor (fresh, down, left | ctrl));
    fresh.mouseDrag (mouseEventFor (fresh, down.translated (0.0f, -10.0f), left, down));
    EXPECT_EQ (editor->editedValues, (std::vector<float> { defaultZoom, defaultZoom + 10 * 0.005f }));
    fresh.mouseUp (mouseEventFor (fresh, down));
}

TEST_F (MouseMovableTest, ThePointerIsHiddenPinnedAndShownAgainWhereTheDragBegan)
{
    showValue (0.5f);
    press (left);
    EXPECT_TRUE (pointer.hidden);
    // Both the fake system pointer and the control's own Mouse report the pointer hidden once the
    // press lands.
    EXPECT_TRUE (control.getMouse().isHidden());

    // The user moves the pointer; every step puts it back.
    for (int step = 0; step < 3; ++step)
    {
        pointer.position = { 305, 390 };
        drag (10, left);
        EXPECT_EQ (pointer.position, juce::Point<int> (300, 400));
    }

    // Hiding happens once per press, not once per drag step.
    EXPECT_EQ (pointer.hides, 1);
    EXPECT_TRUE (pointer.hidden);

    pointer.position = { 310, 380 };
    release();
    EXPECT_FALSE (pointer.hidden);
    EXPECT_FALSE (control.getMouse().isHidden());
    // On release the pointer is shown and returned to (300, 400) even though it was last left at
    // (310, 380).
    EXPECT_EQ (pointer.position, juce::Point<int> (300, 400));
}

TEST_F (MouseMovableTest, AControlThatGoesWhileItsButtonIsHeldEndsTheGesture)
{
    showValue (0.5f);
    auto held = std::make_unique<Movable> (*editor);
    held->mouseDown (mouseEventFor (*held, down, left));
    held->mouseDrag (mouseEventFor (*held, down.translated (0.0f, -10.0f), left, down));
    ASSERT_EQ (editor->edits.front(), "begin 14");

    // Destroying the control while its button is held must still close the gesture it opened.
    held.reset();
    EXPECT_EQ (editor->edits.back(), "end 14");

    // A gesture already ended is not ended again.
    editor->edits.clear();
    // A later press and release on the fixture's control gives exactly one begin and end, so the
    // destroyed control's gesture is not ended twice.
    press (left);
    release();
    EXPECT_EQ (editor->edits, (std::vector<std::string> { "begin 14", "end 14" }));
}
