#include "engine/events/EventDispatcher.h"

#include <thread>

namespace zb
{

EventDispatcher::EventDispatcher (int dispatchMode) : mode (dispatchMode)
{
    if (mode == queued)
        startTimer (tickMilliseconds);
}

EventDispatcher::~EventDispatcher()
{
    stopTimer();
}

void EventDispatcher::subscribe (EventResponder* responder, int type, int id)
{
    subscriptions[type][id].push_back (responder);
}

bool EventDispatcher::post (const Event& event, bool forward)
{
    if (mode == immediate)
        return dispatch (event, forward);

    if (mode != queued)
        return true;

    // A full ring drops the new event; what is already queued stays.
    switch (event.type)
    {
        case EventType::action:
            return actionQueue.push (QueuedActionEvent (static_cast<const ActionEvent&> (event), forward));
        case EventType::integer:
            return intQueue.push (QueuedIntEvent (static_cast<const IntEvent&> (event), forward));
        case EventType::midiLearn:
            return midiLearnQueue.push (QueuedMidiLearnEvent (static_cast<const MidiLearnEvent&> (event), forward));
        case EventType::text:
            return stringQueue.push (QueuedStringEvent (static_cast<const StringEvent&> (event), forward));
        default:
            return true;
    }
}

bool EventDispatcher::dispatch (const Event& event, bool forward)
{
    bool accepted = true;

    if (forward)
    {
        // Announce the forward before reading the link (both seq_cst): either
        // setLinked sees this count and waits, or this thread sees its new link.
        forwardsInFlight.fetch_add (1, std::memory_order_seq_cst);

        if (auto* other = linked.load (std::memory_order_seq_cst))
            accepted = other->post (event, false);

        forwardsInFlight.fetch_sub (1, std::memory_order_release);
    }

    const auto byType = subscriptions.find (event.type);
    if (byType == subscriptions.end())
        return accepted;

    const auto byId = byType->second.find (event.id);
    if (byId == byType->second.end())
        return accepted;

    // By index: a responder that constructs a subscriber must not invalidate the walk.
    const auto& responders = byId->second;
    for (size_t i = 0; i < responders.size(); ++i)
        responders[i]->respond (event);

    return accepted;
}

void EventDispatcher::setLinked (EventDispatcher* other)
{
    linked.store (other, std::memory_order_seq_cst);

    // A forward holds the count only while it pushes into one ring: short and lock-free.
    while (forwardsInFlight.load (std::memory_order_seq_cst) != 0)
        std::this_thread::yield();
}

void EventDispatcher::unlinkFrom (EventDispatcher* other)
{
    // Only the message thread writes the link: nothing can change it between
    // the test and the store.
    if (linked.load (std::memory_order_acquire) == other)
        setLinked (nullptr);
}

template <typename Ring>
void EventDispatcher::drain (Ring& ring)
{
    for (int delivered = 0; delivered < Ring::capacity; ++delivered)
    {
        typename Ring::ElementType item;

        if (! ring.pop (item))
            return;

        dispatch (item.event, item.forward);
    }
}

void EventDispatcher::timerCallback()
{
    drain (actionQueue);
    drain (intQueue);
    drain (midiLearnQueue);
    drain (stringQueue);
}

} // namespace zb
