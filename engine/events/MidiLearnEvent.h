#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventIds.h"

namespace zb
{

class AudioControl;

// The MIDI-learn protocol's record. -1 means "none" in every int field; the
// engine posts with a null source.
class MidiLearnEvent : public Event
{
public:
    explicit MidiLearnEvent (int eventId = 0,
                             AudioControl* sourceControl = nullptr,
                             int controllerNumber = -1,
                             int controllerValue = -1,
                             int parameter = -1,
                             bool sourceInCellGroup = false) noexcept
        : Event (EventType::midiLearn, eventId),
          source (sourceControl),
          controller (controllerNumber),
          ccValue (controllerValue),
          parameterIndex (parameter),
          inCellGroup (sourceInCellGroup) {}

    AudioControl* source = nullptr;
    int controller = -1;
    int ccValue = -1;
    int parameterIndex = -1;
    bool inCellGroup = false;
};

} // namespace zb
