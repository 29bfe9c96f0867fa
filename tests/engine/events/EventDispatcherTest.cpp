/*
 * Exercises EventDispatcher in its two modes: an immediate one delivers on post, and a queued one
 * holds events until timerCallback, which the tests call by hand. A linked pair forwards posts
 * between the two. RecordingResponder appends each delivery, with the receiving side's name, to a
 * shared log that the tests inspect. The tests cover the per-type queue limit, delivery order
 * within one tick, forwarding in each direction, reposts and echo loops during a tick, duplicate
 * subscriptions and events nobody takes.
 */
#include <gtest/gtest.h>

#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventPoster.h"
#include "engine/events/IntEvent.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/events/StringEvent.h"
#include "support/RecordingResponder.h"

using namespace zb;
using zb::test::DeliveryLog;
using zb::test::RecordingResponder;

namespace
{

// Re-posts an event on its dispatcher whenever it receives one, like a
// control that answers a toggle with a button-state event.
class EchoResponder : public EventResponder
{
public:
    EchoResponder (EventDispatcher& target, int answerId, int& counter)
        : answer (answerId), count (counter)
    {
        // dispatcher is a member inherited from EventResponder, and respond posts back on it.
        dispatcher = &target;
    }

    void respond (const Event&) override
    {
        ++count;
        // Posting from inside a delivery puts the answer in the same dispatcher's queue while that
        // queue is being drained.
        dispatcher->post (ActionEvent (answer), true);
    }

    int answer;
    int& count;
};

// An event of a type no queue takes.
class UnqueuedEvent : public Event
{
public:
    UnqueuedEvent() : Event (4, 1) {}
};

// E is the engine's immediate dispatcher, D the editor's queued one. The
// editor's ticks are driven by hand.
class LinkedDispatchers : public ::testing::Test
{
protected:
    void link()
    {
        editor.setLinked (&engine);
        engine.setLinked (&editor);
    }

    // Only the engine's side is cleared; the editor still points at the engine.
    void unlink() { engine.setLinked (nullptr); }

    EventDispatcher engine { EventDispatcher::immediate };
    EventDispatcher editor { EventDispatcher::queued };
    DeliveryLog log;
    RecordingResponder engineSide { "engine", log };
    RecordingResponder editorSide { "editor", log };
};

} // namespace

TEST_F (LinkedDispatchers, QueuedModeDropsThe501stEventOfOneTypeAndDeliversTheFirst500InOrder)
{
    editor.subscribe (&editorSide, EventType::integer, 128);

    // 501 posts go in before any tick; with 500 slots for the integer type, the last one is
    // refused.
    for (int i = 0; i < 501; ++i)
        editor.post (IntEvent (128, i, -i), true);

    EXPECT_TRUE (log.empty()) << "nothing is delivered before the tick";

    // One tick drains the whole queue in posting order, with valueA running from 0 to 499.
    editor.timerCallback();

    ASSERT_EQ (log.size(), 500u);
    for (int i = 0; i < 500; ++i)
    {
        EXPECT_EQ (log[(size_t) i].valueA, i);
        EXPECT_EQ (log[(size_t) i].valueB, -i);
    }

    editor.timerCallback();
    EXPECT_EQ (log.size(), 500u) << "the dropped event does not come later";

    // The ring is usable again once drained.
    editor.post (IntEvent (128, 1000, 0), true);
    editor.timerCallback();
    ASSERT_EQ (log.size(), 501u);
    EXPECT_EQ (log.back().valueA, 1000);
}

TEST_F (LinkedDispatchers, OneTickDeliversActionThenIntThenMidiLearnThenStringWhateverThePostingOrder)
{
    editor.subscribe (&editorSide, EventType::text, StringId::status);
    editor.subscribe (&editorSide, EventType::midiLearn, MidiLearnId::learned);
    editor.subscribe (&editorSide, EventType::integer, IntId::controlDropped);
    editor.subscribe (&editorSide, EventType::action, ActionId::waveRebuilt);
    editor.subscribe (&editorSide, EventType::action, ActionId::scopeDataReady);

    // Posted as text, MIDI learn, integer, then two actions; delivery sorts by type but keeps
    // posting order within the actions.
    editor.post (StringEvent (StringId::status, "first"), true);
    editor.post (MidiLearnEvent (MidiLearnId::learned), true);
    editor.post (IntEvent (IntId::controlDropped), true);
    editor.post (ActionEvent (ActionId::scopeDataReady), true);
    editor.post (ActionEvent (ActionId::waveRebuilt), true);

    editor.timerCallback();

    ASSERT_EQ (log.size(), 5u);
    EXPECT_EQ (log[0].id, ActionId::scopeDataReady) << "posting order holds within a type";
    EXPECT_EQ (log[1].id, ActionId::waveRebuilt);
    EXPECT_EQ (log[2].type, EventType::integer);
    EXPECT_EQ (log[3].type, EventType::midiLearn);
    EXPECT_EQ (log[4].type, EventType::text);
    EXPECT_EQ (log[4].text, "first");
}

TEST_F (LinkedDispatchers, AnEditorPostReachesTheEngineFirstThenTheEditorAndOnlyOnceOnEachSide)
{
    link();
    engine.subscribe (&engineSide, EventType::action, ActionId::freezeToggled);
    editor.subscribe (&editorSide, EventType::action, ActionId::freezeToggled);

    // The editor queues its own post, and the engine sees it only when the tick forwards it,
    // before the editor's own responder runs.
    editor.post (ActionEvent (ActionId::freezeToggled), true);
    EXPECT_TRUE (log.empty());

    editor.timerCallback();
    ASSERT_EQ (log.size(), 2u);
    EXPECT_EQ (log[0].who, "engine");
    EXPECT_EQ (log[1].who, "editor");

    editor.timerCallback();
    EXPECT_EQ (log.size(), 2u) << "a forwarded event is never sent back";
}

TEST_F (LinkedDispatchers, AnEnginePostRunsTheEngineAtOnceAndTheEditorAtItsNextTick)
{
    link();
    engine.subscribe (&engineSide, EventType::text, StringId::status);
    editor.subscribe (&editorSide, EventType::text, StringId::status);

    const juce::String text ("Loaded preset.");
    // Immediate mode: the engine's responder runs inside post, before post returns.
    engine.post (StringEvent (StringId::status, text), true);

    ASSERT_EQ (log.size(), 1u);
    EXPECT_EQ (log[0].who, "engine");

    editor.timerCallback();
    // A second tick adds nothing, so the editor got the event exactly once.
    editor.timerCallback();
    ASSERT_EQ (log.size(), 2u);
    EXPECT_EQ (log[1].who, "editor");
    // Compares the addresses of the character buffers, not their contents.
    EXPECT_EQ (log[1].text.getCharPointer().getAddress(), text.getCharPointer().getAddress())
        << "queuing shares the text instead of copying it";
}

TEST_F (LinkedDispatchers, EngineEventsFromBeforeTheLinkAreNotReplayedAndNoneCrossAfterTheUnlink)
{
    engine.subscribe (&engineSide, EventType::action, ActionId::waveRebuilt);
    editor.subscribe (&editorSide, EventType::action, ActionId::waveRebuilt);

    // Posted while unlinked: the engine delivers at once, and the editor never sees the event,
    // even after the link and a tick.
    engine.post (ActionEvent (ActionId::waveRebuilt), true);
    link();
    editor.timerCallback();

    ASSERT_EQ (log.size(), 1u);
    EXPECT_EQ (log[0].who, "engine");

    unlink();
    EXPECT_EQ (engine.getLinked(), nullptr);
    // After the unlink the engine still delivers to itself, but nothing reaches the editor.
    engine.post (ActionEvent (ActionId::waveRebuilt), true);
    editor.timerCallback();

    ASSERT_EQ (log.size(), 2u);
    EXPECT_EQ (log[1].who, "engine");
}

TEST_F (LinkedDispatchers, AnEventRepostedByAResponderIsDeliveredInTheSameTick)
{
    int zoomCount = 0;
    EchoResponder zoom (editor, ActionId::freezeStateOn, zoomCount);
    editor.subscribe (&zoom, EventType::action, ActionId::zoomClicked);
    editor.subscribe (&editorSide, EventType::action, ActionId::freezeStateOn);

    // The zoom responder answers with freezeStateOn during the tick, and that repost is delivered
    // before the tick ends.
    editor.post (ActionEvent (ActionId::zoomClicked), true);
    editor.timerCallback();

    EXPECT_EQ (zoomCount, 1);
    ASSERT_EQ (log.size(), 1u);
    EXPECT_EQ (log[0].id, ActionId::freezeStateOn);
}

TEST_F (LinkedDispatchers, AnEchoPairIsDeliveredAtMostOneRingFullPerTickAndTheOtherTypesStillGetTheirTurn)
{
    // Two toggles that answer each other never fall silent; each tick must end anyway.
    int leftCount = 0, inputCount = 0;
    // left answers leftScopeToggled with inputScopeToggled, and input answers that with
    // leftScopeToggled, so one post starts a loop that never ends by itself.
    EchoResponder left (editor, ActionId::inputScopeToggled, leftCount);
    EchoResponder input (editor, ActionId::leftScopeToggled, inputCount);
    editor.subscribe (&left, EventType::action, ActionId::leftScopeToggled);
    editor.subscribe (&input, EventType::action, ActionId::inputScopeToggled);
    editor.subscribe (&editorSide, EventType::text, StringId::info);

    editor.post (ActionEvent (ActionId::leftScopeToggled), true);
    editor.post (StringEvent (StringId::info, "still delivered"), true);

    editor.timerCallback();
    // The tick stops after queueCapacity action deliveries; since the loop alternates starting
    // with left, the two counts come out equal.
    EXPECT_EQ (leftCount + inputCount, EventDispatcher::queueCapacity);
    EXPECT_EQ (leftCount, inputCount);
    // The text event is still delivered in the same tick, although the action loop was cut off.
    ASSERT_EQ (log.size(), 1u);
    EXPECT_EQ (log[0].text, "still delivered");

    editor.timerCallback();
    // Each further tick delivers another full ring of the loop.
    EXPECT_EQ (leftCount + inputCount, 2 * EventDispatcher::queueCapacity);
}

TEST_F (LinkedDispatchers, AResponderSubscribedTwiceIsCalledTwicePerEventInEitherMode)
{
    engine.subscribe (&engineSide, EventType::action, ActionId::preparedToPlay);
    engine.subscribe (&engineSide, EventType::action, ActionId::preparedToPlay);
    editor.subscribe (&editorSide, EventType::action, ActionId::preparedToPlay);
    editor.subscribe (&editorSide, EventType::action, ActionId::preparedToPlay);

    // Two subscriptions give two calls: the engine logs both inside post and the editor logs both
    // at its tick, four in all.
    engine.post (ActionEvent (ActionId::preparedToPlay), true);
    EXPECT_EQ (log.size(), 2u);

    editor.post (ActionEvent (ActionId::preparedToPlay), true);
    editor.timerCallback();
    EXPECT_EQ (log.size(), 4u);
}

TEST_F (LinkedDispatchers, EventsWithoutSubscriberOrQueueAreIgnored)
{
    link();
    engine.subscribe (&engineSide, EventType::action, ActionId::waveRebuilt);
    editor.subscribe (&editorSide, 4, 1);

    // No responder takes scopeDataReady, and this IntEvent has an action's id but the integer
    // type, so the action subscription does not match it.
    engine.post (ActionEvent (ActionId::scopeDataReady), true);
    engine.post (IntEvent (ActionId::waveRebuilt), true);
    // The tick does not deliver this event, even though the editor subscribed to type 4, id 1.
    editor.post (UnqueuedEvent(), true);
    editor.timerCallback();

    EXPECT_TRUE (log.empty());
}
