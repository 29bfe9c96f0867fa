/*
 * Holds a posted StringEvent by value with its forward flag for the dispatcher's string queue;
 * copying it shares the event's reference-counted text instead of allocating.
 */
#pragma once

#include "engine/events/StringEvent.h"
#include "engine/events/QueuedEvent.h"

namespace zb
{

class QueuedStringEvent : public QueuedEvent
{
public:
    QueuedStringEvent() noexcept : QueuedEvent (stringKind) {}

    QueuedStringEvent (const StringEvent& posted, bool forwardFlag) noexcept
        : QueuedEvent (stringKind), event (posted)
    {
        forward = forwardFlag;
    }

    const Event& getEvent() const noexcept override { return event; }

    StringEvent event;
};

} // namespace zb
