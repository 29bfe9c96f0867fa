/*
 * Wraps a copy of a posted ActionEvent and the forward flag it came with as one element of the
 * dispatcher's action queue, tagged actionKind.
 */
#pragma once

#include "engine/events/ActionEvent.h"
#include "engine/events/QueuedEvent.h"

namespace zb
{

class QueuedActionEvent : public QueuedEvent
{
public:
    QueuedActionEvent() noexcept : QueuedEvent (actionKind) {}

    QueuedActionEvent (const ActionEvent& posted, bool forwardFlag) noexcept
        : QueuedEvent (actionKind), event (posted)
    {
        forward = forwardFlag;
    }

    const Event& getEvent() const noexcept override { return event; }

    ActionEvent event;
};

} // namespace zb
