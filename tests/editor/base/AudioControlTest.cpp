/*
 * Tests AudioControl behaviour through RecordingControl instances on a RecordingEditor. It covers
 * help text on enter and exit, which controls take part in MIDI learning, the learn sequence
 * through the queued dispatcher, how assigned controllers follow the engine's learn events,
 * dropping a numbered source, and the highlight painting. The fixture's EventRecorder listens on
 * the editor's dispatcher for the info, learn and drop events, so each test can take what was
 * posted, in order. Events that controls post are queued: their effects show only after
 * drainEvents, and several checks rely on looking both before and after the drain.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/EventRecorder.h"
#include "support/RecordingResponder.h"
#include "MouseEvents.h"
#include "RecordingEditor.h"
#include "support/TestProcessor.h"
#include "engine/events/MidiLearnEvent.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class AudioControlTest : public ::testing::Test
    {
    protected:
        AudioControlTest()
        {
            // Only these ids are recorded; any other traffic on the dispatcher passes by
            // unrecorded.
            for (int id : { StringId::info, StringId::infoEnd })
                recorder.listen (*editor->getDispatcher(), EventType::text, id);

            for (int id : { MidiLearnId::releaseLearnTarget, MidiLearnId::learnControl })
                recorder.listen (*editor->getDispatcher(), EventType::midiLearn, id);

            recorder.listen (*editor->getDispatcher(), EventType::integer, IntId::controlDropped);
        }

        void click (juce::Component& c) { c.mouseDown (mouseEventFor (c, { 2.0f, 2.0f })); }

        void learnMode (bool on)
        {
            // Learn mode changes only through this posted action, so the drain is needed before
            // any control reflects it.
            editor->postAction (on ? ActionId::midiLearnOn : ActionId::midiLearnOff);
            editor->drainEvents();
        }

        void engineLearn (int id, int controller, int parameter)
        {
            // From the engine's side the event carries no source control, only the controller and
            // the parameter index that the controls match against.
            processor.dispatcher->post (MidiLearnEvent (id, nullptr, controller, -1, parameter, false), true);
            editor->drainEvents();
        }

        TestProcessor processor;
        std::unique_ptr<RecordingEditor> editor = std::make_unique<RecordingEditor> (processor);
        EventRecorder recorder;
        std::vector<Arrival> log;
    };
}

TEST_F (AudioControlTest, HelpTextIsPostedOnEnterAndClearedOnExitWhenThereIsOne)
{
    // The last two flags, as the tests below use them, make the control a drop target and a
    // learnable control respectively.
    RecordingControl helped (*editor, 1, "a", log, "Turns the thing.");
    RecordingControl silent (*editor, 2, "b", log);

    for (auto* c : { &helped, &silent })
    {
        c->mouseEnter (mouseEventFor (*c, {}));
        c->mouseExit (mouseEventFor (*c, {}));
    }

    editor->drainEvents();
    // Only the control with help text posts; the silent one's enter and exit add nothing, so
    // exactly two events arrive.
    EXPECT_EQ (recorder.take(), (std::vector<RecordedEvent> { textEvent (StringId::info, "Turns the thing."),
                                                              textEvent (StringId::infoEnd, "") }));
}

TEST_F (AudioControlTest, OnlyAControlWithAParameterTakesPartInLearning)
{
    RecordingControl unbound (*editor, -1, "a", log, {}, false, true);
    RecordingControl notAsked (*editor, 4, "b", log, {}, false, false);

    // Being learnable needs both a bound parameter (not -1) and the learnable flag; either one
    // alone is not enough.
    EXPECT_FALSE (unbound.isLearnable());
    EXPECT_FALSE (notAsked.isLearnable());

    learnMode (true);
    EXPECT_FALSE (unbound.inLearnMode());
    EXPECT_FALSE (notAsked.inLearnMode());
}

TEST_F (AudioControlTest, TheLearnSequenceThroughTheQueuedDispatcher)
{
    RecordingControl a (*editor, 5, "a", log, {}, false, true);
    RecordingControl b (*editor, 14, "b", log, {}, false, true);

    // Outside learn mode a click posts nothing.
    click (a);
    // The drain comes before take, so anything the click had queued would show up here.
    editor->drainEvents();
    EXPECT_TRUE (recorder.take().empty());

    learnMode (true);
    EXPECT_TRUE (a.inLearnMode());
    // An existing mapping for index 5 gives control a controller 21 before it has ever been
    // clicked.
    engineLearn (MidiLearnId::existingMapping, 21, 5);
    EXPECT_EQ (a.getAssignedController(), 21);

    click (a);
    // The control marks itself as the target at once, before the queue is drained.
    EXPECT_TRUE (a.isCurrentLearnTarget());
    editor->drainEvents();
    // The click posts a release and then a learn request, both carrying a's controller 21 and its
    // index 5.
    EXPECT_EQ (recorder.take(), (std::vector<RecordedEvent> { learnEvent (MidiLearnId::releaseLearnTarget, 21, -1, 5),
                                                              learnEvent (MidiLearnId::learnControl, 21, -1, 5) }));
    EXPECT_TRUE (a.isCurrentLearnTarget());   // its own 143 did not undo it

    // B takes over: A lets go when B's 143 arrives.
    click (b);
    // Until B's posts are drained, A is still the target.
    EXPECT_TRUE (a.isCurrentLearnTarget());
    editor->drainEvents();
    EXPECT_FALSE (a.isCurrentLearnTarget());
    EXPECT_TRUE (b.isCurrentLearnTarget());
    // B has no controller yet, so both of its events carry -1.
    EXPECT_EQ (recorder.take(), (std::vector<RecordedEvent> { learnEvent (MidiLearnId::releaseLearnTarget, -1, -1, 14),
                                                              learnEvent (MidiLearnId::learnControl, -1, -1, 14) }));

    // A controller learned goes to the target only.
    engineLearn (MidiLearnId::learned, 7, 14);
    EXPECT_EQ (b.getAssignedController(), 7);
    EXPECT_EQ (a.getAssignedController(), 21);

    // B again ends learning for it.
    click (b);
    editor->drainEvents();
    EXPECT_FALSE (b.isCurrentLearnTarget());
    // The second click releases B with its new controller 7 and posts a learn request with -1
    // throughout, naming no parameter.
    EXPECT_EQ (recorder.take(), (std::vector<RecordedEvent> { learnEvent (MidiLearnId::releaseLearnTarget, 7, -1, 14),
                                                              learnEvent (MidiLearnId::learnControl, -1, -1, -1) }));

    click (a);
    editor->drainEvents();
    learnMode (false);
    EXPECT_FALSE (a.inLearnMode());
    // Leaving learn mode also drops the target that the click on A set just before.
    EXPECT_FALSE (a.isCurrentLearnTarget());
}

TEST_F (AudioControlTest, LearnEventsCarryTheSourceAndWhetherItSitsInACellGroup)
{
    struct SourceRecorder : EventResponder
    {
        // The static_cast holds because this responder subscribes only to midiLearn events.
        void respond (const Event& e) override { events.push_back (static_cast<const MidiLearnEvent&> (e)); }
        std::vector<MidiLearnEvent> events;
    } sources;

    editor->getDispatcher()->subscribe (&sources, EventType::midiLearn, MidiLearnId::learnControl);
    editor->getDispatcher()->subscribe (&sources, EventType::midiLearn, MidiLearnId::releaseLearnTarget);

    juce::Component group;
    group.setComponentID ("CELLGROUP");
    RecordingControl a (*editor, 5, "a", log, {}, false, true);
    // addChildComponent leaves the control hidden, and the control is still learned through a
    // click.
    group.addChildComponent (a);

    learnMode (true);
    click (a);
    editor->drainEvents();

    ASSERT_EQ (sources.events.size(), 2u);
    EXPECT_EQ (sources.events[0].source, &a);
    EXPECT_EQ (sources.events[1].source, &a);
    // The release, posted first, reports false, and only the learn request reports the cell group.
    EXPECT_FALSE (sources.events[0].inCellGroup);
    EXPECT_TRUE (sources.events[1].inCellGroup);
}

TEST_F (AudioControlTest, AssignedControllerFollowsLearnedRemovedAndExistingMappings)
{
    RecordingControl target (*editor, 5, "a", log, {}, false, true);
    RecordingControl other (*editor, 14, "b", log, {}, false, true);

    // Each existing mapping reaches only the control bound to its index.
    engineLearn (MidiLearnId::existingMapping, 30, 14);
    engineLearn (MidiLearnId::existingMapping, 31, 5);
    EXPECT_EQ (other.getAssignedController(), 30);
    EXPECT_EQ (target.getAssignedController(), 31);

    // A removal for another index leaves a control that is not the target alone.
    engineLearn (MidiLearnId::mappingRemoved, 31, 5);
    EXPECT_EQ (other.getAssignedController(), 30);
    EXPECT_EQ (target.getAssignedController(), -1);

    learnMode (true);
    click (target);
    editor->drainEvents();
    recorder.take();

    // The target clears on any removal, and a learn outside the target changes no one else.
    engineLearn (MidiLearnId::learned, 40, 5);
    EXPECT_EQ (target.getAssignedController(), 40);
    EXPECT_EQ (other.getAssignedController(), 30);
    engineLearn (MidiLearnId::mappingRemoved, 99, 77);
    EXPECT_EQ (target.getAssignedController(), -1);
    EXPECT_EQ (other.getAssignedController(), 30);
}

TEST_F (AudioControlTest, ADropPostsTheSourceNumberAndTheTargetIndex)
{
    DeliveryLog deliveries;
    RecordingResponder drops ("drops", deliveries);
    editor->getDispatcher()->subscribe (&drops, EventType::integer, IntId::controlDropped);

    juce::Component source;
    RecordingControl target (*editor, 14, "a", log, {}, true, false);
    RecordingControl refuses (*editor, 14, "b", log, {}, false, false);
    // Both controls share index 14, so interest in a drag depends only on the drop flag.
    EXPECT_TRUE (target.isInterestedInDragSource ({ "3", &source, {} }));
    EXPECT_FALSE (refuses.isInterestedInDragSource ({ "3", &source, {} }));

    // Leading blanks and a sign are read; a text that is no number gives 0.
    const std::pair<const char*, int> descriptions[] = { { "42", 42 }, { "  -7", -7 }, { "12abc", 12 }, { "abc", 0 }, { "", 0 } };

    // Each drop posts one integer event, with the parsed number as valueA and the target's index
    // 14 as valueB; the deliveries are cleared so each case is counted on its own.
    for (const auto& [text, number] : descriptions)
    {
        const juce::DragAndDropTarget::SourceDetails details { juce::String (text), &source, {} };
        target.itemDragEnter (details);
        EXPECT_TRUE (target.isDragHovering());
        // The drop also clears the hovering state, without any itemDragExit.
        target.itemDropped (details);
        EXPECT_FALSE (target.isDragHovering());
        editor->drainEvents();

        ASSERT_EQ (deliveries.size(), 1u) << text;
        EXPECT_EQ (deliveries[0].valueA, number) << text;
        EXPECT_EQ (deliveries[0].valueB, 14);
        deliveries.clear();
    }
}

TEST_F (AudioControlTest, HighlightsArePaintedForDropsAndLearning)
{
    RecordingControl control (*editor, 14, "a", log, {}, true, true);
    control.setSize (40, 40);

    // The fill inside, and the edge, where only an outline is opaque.
    auto centre = [&control]
    {
        const auto image = control.createComponentSnapshot (control.getLocalBounds());
        return std::make_pair (image.getPixelAt (20, 20), image.getPixelAt (0, 20));
    };
    // More than half opacity at the edge counts as an outline.
    auto outlined = [&centre] { return centre().second.getAlpha() > 128; };

    // Without any highlight nothing is painted in the middle.
    EXPECT_EQ (centre().first.getAlpha(), 0);

    editor->postAction (ActionId::dropHighlightOn);
    editor->drainEvents();
    EXPECT_TRUE (control.showsDropHighlight());
    const auto dropFill = centre().first;
    EXPECT_GT (dropFill.getAlpha(), 0);
    EXPECT_FALSE (outlined());   // no outline without a drag over it

    control.itemDragEnter ({ "1", &control, {} });
    EXPECT_TRUE (outlined());
    control.itemDragExit ({ "1", &control, {} });
    editor->postAction (ActionId::dropHighlightOff);
    editor->drainEvents();
    EXPECT_EQ (centre().first.getAlpha(), 0);

    learnMode (true);
    const auto learnFill = centre().first;
    EXPECT_GT (learnFill.getAlpha(), 0);
    // The learn fill is redder than it is blue and differs from the drop fill, so the two
    // highlights can be told apart.
    EXPECT_GT (learnFill.getRed(), learnFill.getBlue());
    EXPECT_NE (learnFill, dropFill);
    EXPECT_FALSE (outlined());

    click (control);
    // Becoming the learn target adds the outline on top of the learn fill.
    EXPECT_TRUE (outlined());   // the target's outline
}
