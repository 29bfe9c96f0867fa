/*
 * An event of type action that carries only an id, 0 by default.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventIds.h"

namespace zb
{

class ActionEvent : public Event
{
public:
    explicit ActionEvent (int eventId = 0) noexcept : Event (EventType::action, eventId) {}
};

} // namespace zb
