/*
 * Wraps each kind of event in its class and posts it on the endpoint's dispatcher with forwarding
 * on. In immediate mode local subscribers get it at once, and it is also posted, without further
 * forwarding, to the linked dispatcher if one is set.
 */
#include "engine/events/EventPoster.h"

#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/IntEvent.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/events/StringEvent.h"

namespace zb
{

void EventPoster::postAction (int id)
{
    dispatcher->post (ActionEvent (id), true);
}

void EventPoster::postInt (int id, int valueA, int valueB)
{
    dispatcher->post (IntEvent (id, valueA, valueB), true);
}

void EventPoster::postMidiLearn (int id, AudioControl* source, int controller, int ccValue,
                                 int parameterIndex, bool inCellGroup)
{
    dispatcher->post (MidiLearnEvent (id, source, controller, ccValue, parameterIndex, inCellGroup), true);
}

void EventPoster::postString (int id, const juce::String& text)
{
    dispatcher->post (StringEvent (id, text), true);
}

// Status and info are both text events, told apart only by their StringId.
void EventPoster::postStatus (const juce::String& text)
{
    postString (StringId::status, text);
}

void EventPoster::postInfo (const juce::String& text)
{
    postString (StringId::info, text);
}

} // namespace zb
