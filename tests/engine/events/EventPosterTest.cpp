/*
 * Checks that EventPoster's shortcut methods build events with the right type, id and payload, and
 * deliver them to whatever dispatcher its dispatcher field points at. An immediate dispatcher
 * delivers during each post; a queued one delivers only when timerCallback runs. A local
 * MidiLearnRecorder keeps copies of midi-learn events so every field can be compared after the
 * queue hop. The last test pins the defaults of a MidiLearnEvent and of the four queued wrapper
 * records, including each record's kind tag and the type of the event it wraps.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventPoster.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/events/QueuedActionEvent.h"
#include "engine/events/QueuedIntEvent.h"
#include "engine/events/QueuedMidiLearnEvent.h"
#include "engine/events/QueuedStringEvent.h"
#include "support/RecordingResponder.h"

using namespace zb;

namespace
{

// Subscribed only to midiLearn events, which is what makes the downcast in respond valid; it
// stores each event by value so the test reads its own copy.
class MidiLearnRecorder : public EventResponder
{
public:
    void respond (const Event& event) override
    {
        received.push_back (static_cast<const MidiLearnEvent&> (event));
    }

    // Filled in delivery order, one entry per respond call.
    std::vector<MidiLearnEvent> received;
};

} // namespace

TEST (EventPoster, TheShortcutsPostTheirTypeAndIdOnTheOwnersDispatcher)
{
    // In immediate mode the log is complete as soon as the last post returns, with no timer tick
    // needed.
    EventDispatcher dispatcher (EventDispatcher::immediate);
    zb::test::DeliveryLog log;
    zb::test::RecordingResponder responder ("r", log);
    // One subscription per posted id, so the five posts below should give exactly five log entries
    // in posting order.
    dispatcher.subscribe (&responder, EventType::action, ActionId::parametersEdited);
    dispatcher.subscribe (&responder, EventType::integer, IntId::parameterControlsDisabled);
    dispatcher.subscribe (&responder, EventType::text, StringId::status);
    dispatcher.subscribe (&responder, EventType::text, StringId::info);
    dispatcher.subscribe (&responder, EventType::text, StringId::infoEnd);

    EventPoster poster;
    // The poster is pointed at this dispatcher before the first post, and the posts are expected
    // to land on it.
    poster.dispatcher = &dispatcher;
    poster.postAction (ActionId::parametersEdited);
    poster.postInt (IntId::parameterControlsDisabled, 12, 34);
    poster.postStatus ("status");
    poster.postInfo ("info");
    // An empty text still produces an event, so entry 4 is checked by its id alone.
    poster.postString (StringId::infoEnd, "");

    // Entries follow posting order: action, integer, status, info, infoEnd.
    ASSERT_EQ (log.size(), 5u);
    EXPECT_EQ (log[0].type, EventType::action);
    EXPECT_EQ (log[1].valueA, 12);
    EXPECT_EQ (log[1].valueB, 34);
    EXPECT_EQ (log[2].id, StringId::status);
    EXPECT_EQ (log[2].text, "status");
    EXPECT_EQ (log[3].id, StringId::info);
    EXPECT_EQ (log[3].text, "info");
    EXPECT_EQ (log[4].id, StringId::infoEnd);
}

TEST (EventPoster, MidiLearnRecordsKeepEveryFieldThroughTheQueue)
{
    // Queued mode holds the event until timerCallback runs, so every field has to survive the
    // queue's copy.
    EventDispatcher dispatcher (EventDispatcher::queued);
    MidiLearnRecorder recorder;
    dispatcher.subscribe (&recorder, EventType::midiLearn, MidiLearnId::learnControl);

    EventPoster poster;
    poster.dispatcher = &dispatcher;
    // The source is only compared as a pointer here, so any non-null address distinct from the
    // defaults will do.
    auto* control = reinterpret_cast<AudioControl*> (&recorder);
    // Arguments map to controller 7, ccValue -1, parameterIndex 16 and inCellGroup true; the -1
    // checks that a negative value passes through unchanged.
    poster.postMidiLearn (MidiLearnId::learnControl, control, 7, -1, 16, true);
    // Drives the delivery that the queue would otherwise leave for its timer.
    dispatcher.timerCallback();

    ASSERT_EQ (recorder.received.size(), 1u);
    const auto& event = recorder.received[0];
    EXPECT_EQ (event.type, EventType::midiLearn);
    EXPECT_EQ (event.source, control);
    EXPECT_EQ (event.controller, 7);
    EXPECT_EQ (event.ccValue, -1);
    EXPECT_EQ (event.parameterIndex, 16);
    EXPECT_TRUE (event.inCellGroup);
}

TEST (EventPoster, DefaultRecordsAndQueueElementsCarryTheirTypeAndNoneValues)
{
    // Default-constructed, every unset number is -1, the source is null and inCellGroup is off.
    const MidiLearnEvent learn;
    EXPECT_EQ (learn.source, nullptr);
    EXPECT_EQ (learn.controller, -1);
    EXPECT_EQ (learn.ccValue, -1);
    EXPECT_EQ (learn.parameterIndex, -1);
    EXPECT_FALSE (learn.inCellGroup);

    const QueuedActionEvent action;
    const QueuedIntEvent integer;
    const QueuedMidiLearnEvent midiLearn;
    const QueuedStringEvent text;

    // The kind tag and the wrapped event's type are separate numberings: the string record has
    // kind 4 but its event has type 6.
    EXPECT_EQ (action.queueKind, 1);
    EXPECT_EQ (integer.queueKind, 2);
    EXPECT_EQ (midiLearn.queueKind, 3);
    EXPECT_EQ (text.queueKind, 4);
    EXPECT_EQ (action.getEvent().type, 1);
    EXPECT_EQ (integer.getEvent().type, 2);
    EXPECT_EQ (midiLearn.getEvent().type, 3);
    EXPECT_EQ (text.getEvent().type, 6);
    EXPECT_EQ (integer.event.valueA, 0);
    EXPECT_EQ (midiLearn.event.controller, -1);
    EXPECT_TRUE (text.event.text.isEmpty());
    // The action record starts with forwarding off and an id of 0.
    EXPECT_FALSE (action.forward);
    EXPECT_EQ (action.event.id, 0);
}
