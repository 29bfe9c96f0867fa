/*
 * Carries parameter changes from the audio thread to the host. post pushes them into a fixed ring,
 * and a 50 ms timer on the message thread calls deliver. deliver pops at most capacity changes per
 * tick and forwards each one to the parameter at its index.
 */
#include "engine/processor/HostNotifier.h"

namespace zb
{

HostNotifier::~HostNotifier()
{
    // The timer is stopped before the ring and the processor reference go away.
    stopTimer();
}

void HostNotifier::post (int parameterIndex, float value) noexcept
{
    Change change;
    change.index = parameterIndex;
    change.value = value;
    changes.push (change);
}

void HostNotifier::start()
{
    if (! isTimerRunning())
        startTimer (tickMilliseconds);
}

void HostNotifier::stop()
{
    stopTimer();
}

void HostNotifier::deliver()
{
    // Bounded: what the audio thread queues meanwhile waits for the next tick.
    for (int i = 0; i < capacity; ++i)
    {
        Change change;

        if (! changes.pop (change))
            return;

        // An out-of-range index yields nullptr from the JUCE array and is skipped. This notifies
        // listeners only; it does not set the value again.
        if (auto* parameter = processor.getParameters()[change.index])
            parameter->sendValueChangedMessageToListeners (change.value);
    }
}

} // namespace zb
