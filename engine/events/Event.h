#pragma once

namespace zb
{

// A posted message: its type (EventType) says which subclass it is, its id
// what happened. Events are small values, copied into the dispatcher queues.
class Event
{
public:
    virtual ~Event() = default;

    Event (const Event&) = default;
    Event (Event&&) = default;
    Event& operator= (const Event&) = default;
    Event& operator= (Event&&) = default;

    int type = 0;
    int id = 0;

protected:
    // Only the subclasses set a type, so a type always names the real class.
    Event (int eventType, int eventId) noexcept : type (eventType), id (eventId) {}
};

} // namespace zb
