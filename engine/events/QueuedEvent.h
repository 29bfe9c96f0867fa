#pragma once

#include "engine/events/Event.h"

namespace zb
{

// One element of a queued dispatcher's ring: a copy of the posted event and
// the forward flag it was posted with. Each subclass holds its event by value.
class QueuedEvent
{
public:
    // Which of the dispatcher's four queues an element belongs to.
    static constexpr int actionKind    = 1;
    static constexpr int intKind       = 2;
    static constexpr int midiLearnKind = 3;
    static constexpr int stringKind    = 4;

    virtual ~QueuedEvent() = default;

    QueuedEvent (const QueuedEvent&) = default;
    QueuedEvent (QueuedEvent&&) = default;
    QueuedEvent& operator= (const QueuedEvent&) = default;
    QueuedEvent& operator= (QueuedEvent&&) = default;

    virtual const Event& getEvent() const noexcept = 0;

    int queueKind = 0;
    bool forward = false;

protected:
    explicit QueuedEvent (int kind) noexcept : queueKind (kind) {}
};

} // namespace zb
