/*
 * Collects the events a dispatcher delivers into plain `RecordedEvent` values so tests can compare
 * them against expected lists. `respond` copies the type, id and, for MIDI-learn and text events,
 * their payload, then appends the copy under a mutex, which makes delivery from any thread safe.
 * `take` drains what has been recorded, while `countOf` inspects it without consuming it. The
 * builder functions produce expected events with the same -1 and empty defaults that respond
 * leaves in unused fields.
 */
#pragma once

#include <mutex>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/IntEvent.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/events/StringEvent.h"

namespace zb::test
{

// One event as a responder saw it, with the payload of its type.
struct RecordedEvent
{
    int type = 0;
    int id = 0;
    int controller = -1;
    int ccValue = -1;
    int parameter = -1;
    juce::String text;

    // Every field is compared, so an expected event must leave unused fields at the same defaults
    // respond does.
    bool operator== (const RecordedEvent& other) const
    {
        return type == other.type && id == other.id && controller == other.controller
            && ccValue == other.ccValue && parameter == other.parameter && text == other.text;
    }
};

inline std::ostream& operator<< (std::ostream& out, const RecordedEvent& e)
{
    return out << "{type " << e.type << ", id " << e.id << ", cc " << e.controller << ", value " << e.ccValue
               << ", parameter " << e.parameter << ", \"" << e.text << "\"}";
}

inline RecordedEvent learnEvent (int id, int controller, int ccValue, int parameter)
{
    return { EventType::midiLearn, id, controller, ccValue, parameter, {} };
}

inline RecordedEvent textEvent (int id, const juce::String& text)
{
    return { EventType::text, id, -1, -1, -1, text };
}

inline RecordedEvent actionEvent (int id)
{
    return { EventType::action, id, -1, -1, -1, {} };
}

// Records what a dispatcher delivers to it, from any thread.
class EventRecorder : public EventResponder
{
public:
    // The reserve lets the first 4096 events be recorded without growing the vector.
    EventRecorder() { events.reserve (4096); }

    void listen (EventDispatcher& source, int type, int id) { source.subscribe (this, type, id); }

    void respond (const Event& event) override
    {
        RecordedEvent recorded;
        recorded.type = event.type;
        recorded.id = event.id;

        // Only these two types carry a payload; every other event keeps the defaults.
        if (event.type == EventType::midiLearn)
        {
            // The downcast relies on the type field matching the event's concrete class.
            const auto& learn = static_cast<const MidiLearnEvent&> (event);
            recorded.controller = learn.controller;
            recorded.ccValue = learn.ccValue;
            recorded.parameter = learn.parameterIndex;
        }
        else if (event.type == EventType::text)
        {
            recorded.text = static_cast<const StringEvent&> (event).text;
        }

        // Only the append is locked; the copy is built outside the lock.
        const std::lock_guard<std::mutex> lock (mutex);
        events.push_back (recorded);
    }

    std::vector<RecordedEvent> take()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // The events are copied and then cleared under one lock, so each event is returned by
        // exactly one take.
        auto result = events;
        events.clear();
        return result;
    }

    // Counts without clearing, so a later take still returns these events.
    int countOf (int type, int id) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        int n = 0;

        for (const auto& e : events)
            n += (e.type == type && e.id == id) ? 1 : 0;

        return n;
    }

private:
    mutable std::mutex mutex;
    std::vector<RecordedEvent> events;
};

} // namespace zb::test
