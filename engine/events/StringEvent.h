#pragma once

#include <juce_core/juce_core.h>

#include "engine/events/Event.h"
#include "engine/events/EventIds.h"

namespace zb
{

// Copying shares the reference-counted text, so queuing one never allocates.
class StringEvent : public Event
{
public:
    explicit StringEvent (int eventId = 0, const juce::String& eventText = {}) noexcept
        : Event (EventType::text, eventId), text (eventText) {}

    juce::String text;
};

} // namespace zb
