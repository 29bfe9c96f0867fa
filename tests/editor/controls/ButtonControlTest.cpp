/*
 * Tests ButtonControl, which wraps a Button made from an 18-pixel frame strip and posts action ids
 * through the editor's dispatcher. The fixture listens for every action id the tests use. `click`
 * drives a press, an optional drag and a release on the inner button, then passes the same release
 * to the control. `posted` drains the dispatcher once and takes what the recorder heard. A toggle
 * posts its action, then the state id for the state the click left it in, where 0 means none. It
 * also takes its state from those ids when they are posted elsewhere.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StripImage.h"
#include "editor/base/MouseEvents.h"
#include "editor/base/RecordingEditor.h"
#include "editor/controls/Button.h"
#include "editor/controls/ButtonControl.h"
#include "support/EventRecorder.h"
#include "support/TestProcessor.h"

using namespace zb;
using namespace zb::test;

namespace
{
    using Mods = juce::ModifierKeys;

    class ButtonControlTest : public ::testing::Test
    {
    protected:
        ButtonControlTest()
        {
            // The actions, shift actions and state ids passed to `make` below, so that the
            // recorder sees each post.
            for (int id : { 19, 20, 77, 78, 79, 40, 41 })
                recorder.listen (*editor->getDispatcher(), EventType::action, id);
        }

        // A shiftAction or state id of 0 means there is none: a shift-click then posts the plain
        // action, and a toggle turned on posts no state id.
        std::unique_ptr<ButtonControl> make (int action, int shiftAction, bool toggle, int offState, int onState)
        {
            return std::make_unique<ButtonControl> (*editor, png.getData(), (int) png.getSize(), action, shiftAction,
                                                    "Help", 4, toggle, offState, onState);
        }

        // A press and release on the button as JUCE delivers them: the button
        // handles each first, then the control hears the release as its listener.
        void click (ButtonControl& control, juce::Point<float> releaseAt = { 5.0f, 5.0f }, Mods mods = {})
        {
            // Through Component, where JUCE's button handlers are public.
            juce::Component& button = control.getButton();
            const juce::Point<float> pressAt (5.0f, 5.0f);
            button.mouseDown (mouseEventFor (button, pressAt, mods.withFlags (Mods::leftButtonModifier)));

            // A release outside is preceded by a drag, so the button sees the pointer leave before
            // the release, as it would in JUCE.
            if (! button.getLocalBounds().toFloat().contains (releaseAt))
                button.mouseDrag (mouseEventFor (button, releaseAt, mods.withFlags (Mods::leftButtonModifier), pressAt));

            const auto release = mouseEventFor (button, releaseAt, mods, pressAt);
            button.mouseUp (release);
            // The control hears the release after the button has handled it, the order JUCE gives
            // a listener.
            control.mouseUp (release);
        }

        std::vector<RecordedEvent> posted()
        {
            // Exactly one drain, so the state ids a toggle posts come back to it once before the
            // events are returned.
            editor->drainEvents();
            return recorder.take();
        }

        TestProcessor processor;
        std::unique_ptr<RecordingEditor> editor = std::make_unique<RecordingEditor> (processor);
        EventRecorder recorder;
        const juce::MemoryBlock png = stripPng (18, 18, frameColours());
    };

    // Expected action events in the order they should have been posted.
    std::vector<RecordedEvent> actions (std::initializer_list<int> ids)
    {
        std::vector<RecordedEvent> events;
        for (int id : ids)
            events.push_back (actionEvent (id));
        return events;
    }
}

// The 18 × 18 size is one frame of the strip; the button fills the control and is its child.
TEST_F (ButtonControlTest, TakesTheButtonsSizeAndCoversItself)
{
    auto control = make (40, 41, false, 0, 0);
    EXPECT_EQ (control->getLocalBounds(), juce::Rectangle<int> (0, 0, 18, 18));
    EXPECT_EQ (control->getButton().getBounds(), control->getLocalBounds());
    EXPECT_EQ (control->getButton().getParentComponent(), control.get());
}

// The toggle starts on. Releases at 30,5 and 5,-1 fall outside the 18 × 18 button: nothing is
// posted and the toggle stays on. The release at 17,17 is the last pixel inside, so the click
// turns the toggle off and posts 40, then the off id 20.
TEST_F (ButtonControlTest, AClickPostsOnAReleaseInsideOnly)
{
    auto control = make (40, 0, true, 20, 0);

    click (*control, { 30.0f, 5.0f });
    click (*control, { 5.0f, -1.0f });
    EXPECT_TRUE (posted().empty());
    EXPECT_TRUE (control->getToggleState());

    click (*control, { 17.0f, 17.0f });
    EXPECT_EQ (posted(), actions ({ 40, 20 }));
}

// Shift with a shift action posts 41. Without one, a shift-click falls back to 40.
TEST_F (ButtonControlTest, ShiftPostsTheShiftActionWhenThereIsOne)
{
    auto withShift = make (40, 41, false, 0, 0);
    auto withoutShift = make (40, 0, false, 0, 0);

    click (*withShift, { 5.0f, 5.0f }, Mods::shiftModifier);
    click (*withoutShift, { 5.0f, 5.0f }, Mods::shiftModifier);
    click (*withShift);
    EXPECT_EQ (posted(), actions ({ 41, 40, 40 }));
}

// Freeze starts on. The first click turns it off and posts 77, 78. The second turns it on and
// posts 77, 79.
TEST_F (ButtonControlTest, AToggleTellsWhereTheClickLeftItAndFollowsStateIds)
{
    auto freeze = make (77, 0, true, 78, 79);
    ASSERT_TRUE (freeze->getToggleState());

    click (*freeze);
    EXPECT_FALSE (freeze->getToggleState());
    EXPECT_EQ (posted(), actions ({ 77, 78 }));
    // Its own state id came back to it and confirmed the state.
    EXPECT_FALSE (freeze->getToggleState());

    click (*freeze);
    EXPECT_TRUE (freeze->getToggleState());
    EXPECT_EQ (posted(), actions ({ 77, 79 }));

    // Posted elsewhere: the state changes and nothing more is posted.
    editor->postAction (78);
    EXPECT_EQ (posted(), actions ({ 78 }));
    EXPECT_FALSE (freeze->getToggleState());
    editor->postAction (79);
    EXPECT_EQ (posted(), actions ({ 79 }));
    EXPECT_TRUE (freeze->getToggleState());
}

// The first click turns snap off and posts 19, 20. The second turns it on and posts only 19,
// because its on id is 0. An off id of 20 from elsewhere then turns it off.
TEST_F (ButtonControlTest, AToggleWithOnlyAnOffIdPostsItOnlyWhenTurnedOff)
{
    auto snap = make (19, 0, true, 20, 0);

    click (*snap);
    click (*snap);
    EXPECT_EQ (posted(), actions ({ 19, 20, 19 }));

    editor->postAction (20);
    posted();
    EXPECT_FALSE (snap->getToggleState());
}

TEST_F (ButtonControlTest, ClicksFasterThanTheTicksLeaveTheStateOfTheLastClick)
{
    // Its own state ids come back one tick later, after the clicks that
    // followed them; a state id posted elsewhere after the clicks still counts.
    auto freeze = make (77, 0, true, 78, 79);
    auto snap = make (19, 0, true, 20, 0);

    // For each count of rounds, the state shown after the clicks must survive the drain, although
    // the drain delivers state ids from earlier clicks.
    for (int clicks = 1; clicks <= 4; ++clicks)
    {
        SCOPED_TRACE (clicks);

        for (int i = 0; i < clicks; ++i)
        {
            click (*freeze);
            click (*snap);
        }

        const bool freezeShown = freeze->getToggleState();
        const bool snapShown = snap->getToggleState();
        posted();
        EXPECT_EQ (freeze->getToggleState(), freezeShown);
        EXPECT_EQ (snap->getToggleState(), snapShown);
    }

    click (*freeze);
    // Posts the id of the opposite state to the one the click left, 78 if it is on, so the outside
    // post must win over the click's own id.
    editor->postAction (freeze->getToggleState() ? 78 : 79);
    const bool toldElsewhere = ! freeze->getToggleState();
    posted();
    EXPECT_EQ (freeze->getToggleState(), toldElsewhere);
}

// Entering posts the help text as info, and leaving posts an empty infoEnd.
TEST_F (ButtonControlTest, HoverPostsTheHelpTextAndLeavingClearsIt)
{
    auto control = make (40, 0, false, 0, 0);
    recorder.listen (*editor->getDispatcher(), EventType::text, StringId::info);
    recorder.listen (*editor->getDispatcher(), EventType::text, StringId::infoEnd);

    auto& button = control->getButton();
    control->mouseEnter (mouseEventFor (button, {}));
    control->mouseExit (mouseEventFor (button, {}));
    EXPECT_EQ (posted(), (std::vector<RecordedEvent> { textEvent (StringId::info, "Help"), textEvent (StringId::infoEnd, "") }));
}
