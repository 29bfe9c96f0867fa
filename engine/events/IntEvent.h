/*
 * An integer event: an id plus two ints, both 0 unless given, posted through EventPoster::postInt.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventIds.h"

namespace zb
{

class IntEvent : public Event
{
public:
    explicit IntEvent (int eventId = 0, int a = 0, int b = 0) noexcept
        : Event (EventType::integer, eventId), valueA (a), valueB (b) {}

    int valueA = 0;
    int valueB = 0;
};

} // namespace zb
