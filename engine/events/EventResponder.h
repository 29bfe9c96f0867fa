#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventEndpoint.h"

namespace zb
{

// Receives the events it subscribed to (EventDispatcher::subscribe). A
// responder is never unsubscribed, so it must live as long as its dispatcher
// or be destroyed together with it.
class EventResponder : public virtual EventEndpoint
{
public:
    // Switch on event.id and cast to the class that event.type implies.
    virtual void respond (const Event& event);
};

} // namespace zb
