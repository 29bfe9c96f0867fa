#pragma once

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/IntEvent.h"
#include "engine/events/StringEvent.h"

namespace zb::test
{

// One delivery as a responder saw it: who, which event, and its int payload.
struct Delivery
{
    std::string who;
    int type = 0;
    int id = 0;
    int valueA = 0;
    int valueB = 0;
    juce::String text;
};

using DeliveryLog = std::vector<Delivery>;

// Appends every event it receives to a log that several responders share, so
// a test can check the order across dispatchers.
class RecordingResponder : public EventResponder
{
public:
    RecordingResponder (std::string name, DeliveryLog& sharedLog) : who (std::move (name)), log (sharedLog) {}

    void respond (const Event& event) override
    {
        Delivery delivery;
        delivery.who = who;
        delivery.type = event.type;
        delivery.id = event.id;

        if (event.type == EventType::integer)
        {
            const auto& intEvent = static_cast<const IntEvent&> (event);
            delivery.valueA = intEvent.valueA;
            delivery.valueB = intEvent.valueB;
        }
        else if (event.type == EventType::text)
        {
            delivery.text = static_cast<const StringEvent&> (event).text;
        }

        log.push_back (delivery);
    }

    std::string who;
    DeliveryLog& log;
};

} // namespace zb::test
