/*
 * Holds a posted IntEvent by value with its forward flag as one element of the dispatcher's int
 * queue; getEvent returns that copy as a plain Event.
 */
#pragma once

#include "engine/events/IntEvent.h"
#include "engine/events/QueuedEvent.h"

namespace zb
{

class QueuedIntEvent : public QueuedEvent
{
public:
    QueuedIntEvent() noexcept : QueuedEvent (intKind) {}

    QueuedIntEvent (const IntEvent& posted, bool forwardFlag) noexcept
        : QueuedEvent (intKind), event (posted)
    {
        forward = forwardFlag;
    }

    const Event& getEvent() const noexcept override { return event; }

    IntEvent event;
};

} // namespace zb
