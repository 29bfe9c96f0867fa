#pragma once

#include <juce_core/juce_core.h>

#include "engine/events/EventEndpoint.h"

namespace zb
{

class AudioControl;

// Posts events, always with forwarding, on the dispatcher its owner set.
// The dispatcher is not tested for null: it is set before anything posts.
class EventPoster : public virtual EventEndpoint
{
public:
    void postAction (int id);
    void postInt (int id, int valueA, int valueB);
    void postMidiLearn (int id, AudioControl* source, int controller, int ccValue,
                        int parameterIndex, bool inCellGroup);
    void postString (int id, const juce::String& text);
    void postStatus (const juce::String& text);
    void postInfo (const juce::String& text);
};

} // namespace zb
