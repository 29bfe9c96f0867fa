#pragma once

#include <atomic>
#include <map>
#include <vector>

#include <juce_events/juce_events.h>

#include "engine/events/Event.h"
#include "engine/events/EventResponder.h"
#include "engine/events/MultiProducerFifo.h"
#include "engine/events/QueuedActionEvent.h"
#include "engine/events/QueuedIntEvent.h"
#include "engine/events/QueuedMidiLearnEvent.h"
#include "engine/events/QueuedStringEvent.h"

namespace zb
{

// Keeps the subscriptions of one side (engine or editor) and delivers events
// to them: at once on the posting thread (immediate mode, the engine), or
// through four rings that a 50 ms timer drains on the message thread (queued
// mode, the editor). Two linked dispatchers forward every event posted with
// forward = true to each other, at most once.
//
// Threads: subscriptions are added only while objects are constructed, before
// anything posts, and are then only read. The rings take pushes from any
// thread (the engine forwards from the audio and host threads) and are
// drained by the timer alone. `linked` is written by the message thread
// (setLinked) and read with seq_cst by every forwarding thread, which counts
// itself in forwardsInFlight around the forward; setLinked waits, on the
// message thread, until no forward that may have read the old link is still
// running. Posting threads never wait.
class EventDispatcher : public juce::Timer
{
public:
    static constexpr int immediate = 0;
    static constexpr int queued = 1;

    // Items per ring; one more posted between two ticks is dropped.
    static constexpr int queueCapacity = 500;
    static constexpr int tickMilliseconds = 50;

    explicit EventDispatcher (int dispatchMode);
    ~EventDispatcher() override;

    EventDispatcher (const EventDispatcher&) = delete;
    EventDispatcher& operator= (const EventDispatcher&) = delete;

    // Appends, without a duplicate check: subscribing twice means being called twice.
    void subscribe (EventResponder* responder, int type, int id);

    // Both return false when a full ring dropped the event, on this side or,
    // forwarded, on the linked one: a poster that sends a notice only while
    // none is waiting learns that this one never will be taken.
    bool post (const Event& event, bool forward);
    bool dispatch (const Event& event, bool forward);

    // Message thread. Returns only when no forward through the old link is
    // still running, so the old linked dispatcher may be deleted right after.
    // Must not be called from inside a forward of this same dispatcher.
    void setLinked (EventDispatcher* other);

    // Message thread: clears the link only while it still leads to `other`.
    // An editor that goes after a newer one has linked itself in leaves the
    // newer one's link alone; no forward can still be on its way to it then,
    // since the newer link waited for those.
    void unlinkFrom (EventDispatcher* other);

    EventDispatcher* getLinked() const noexcept { return linked.load (std::memory_order_acquire); }
    int getMode() const noexcept { return mode; }

    // Queued mode: delivers what waits in the rings, action first, then int,
    // MIDI learn and string. At most queueCapacity items per ring per tick, so
    // responders that keep re-posting cannot hold the message thread forever;
    // what they post beyond that waits for the next tick.
    void timerCallback() override;

private:
    template <typename Ring>
    void drain (Ring& ring);

    std::map<int, std::map<int, std::vector<EventResponder*>>> subscriptions;
    std::atomic<EventDispatcher*> linked { nullptr };
    const int mode;

    MultiProducerFifo<QueuedActionEvent, queueCapacity> actionQueue;
    MultiProducerFifo<QueuedIntEvent, queueCapacity> intQueue;
    MultiProducerFifo<QueuedMidiLearnEvent, queueCapacity> midiLearnQueue;
    MultiProducerFifo<QueuedStringEvent, queueCapacity> stringQueue;

    std::atomic<int> forwardsInFlight { 0 };
};

} // namespace zb
