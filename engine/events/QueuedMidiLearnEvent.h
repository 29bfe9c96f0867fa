/*
 * Keeps a copy of a posted MidiLearnEvent and its forward flag as one element of the dispatcher's
 * MIDI-learn queue, and hands it back through the Event base.
 */
#pragma once

#include "engine/events/MidiLearnEvent.h"
#include "engine/events/QueuedEvent.h"

namespace zb
{

class QueuedMidiLearnEvent : public QueuedEvent
{
public:
    QueuedMidiLearnEvent() noexcept : QueuedEvent (midiLearnKind) {}

    QueuedMidiLearnEvent (const MidiLearnEvent& posted, bool forwardFlag) noexcept
        : QueuedEvent (midiLearnKind), event (posted)
    {
        forward = forwardFlag;
    }

    const Event& getEvent() const noexcept override { return event; }

    MidiLearnEvent event;
};

} // namespace zb
