#pragma once

#include "engine/events/Event.h"

namespace zb
{

class EventDispatcher;

// Receives the events it subscribed to (EventDispatcher::subscribe). A
// responder is never unsubscribed, so it must live as long as its dispatcher
// or be destroyed together with it.
class EventResponder
{
public:
    virtual ~EventResponder() = default;

    // Switch on event.id and cast to the class that event.type implies.
    virtual void respond (const Event& event);

    EventDispatcher* dispatcher = nullptr;
};

} // namespace zb
