/*
 * Shows plug-in status texts and control help texts in a scrollable box. It subscribes to three
 * text events; respond routes each one through an InfoHistory, which decides what to show and what
 * earlier text to bring back.
 */
#include "editor/controls/InfoLabel.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/StringEvent.h"

namespace zb
{

InfoLabel::InfoLabel (ControlHost& editor, const juce::String& initialText)
    : ScrollableText (editor, initialText)
{
    dispatcher->subscribe (this, EventType::text, StringId::status);
    dispatcher->subscribe (this, EventType::text, StringId::info);
    dispatcher->subscribe (this, EventType::text, StringId::infoEnd);
}

InfoLabel::~InfoLabel() = default;

void InfoLabel::showStatus (const juce::String& status)
{
    setText (history.status (status));
}

void InfoLabel::showInfo (const juce::String& info)
{
    // Passes the text on screen now, so that the first help text can save it for restoreInfo.
    setText (history.info (getText(), info));
}

void InfoLabel::restoreInfo()
{
    // Leaves the box untouched when the history has nothing saved.
    if (auto saved = history.restore())
        setText (*saved);
}

void InfoLabel::respond (const Event& event)
{
    // The cast relies on this label subscribing only to text events, which carry a StringEvent.
    const auto& text = static_cast<const StringEvent&> (event).text;

    switch (event.id)
    {
        case StringId::status:  showStatus (text); break;
        case StringId::info:    showInfo (text); break;
        case StringId::infoEnd: restoreInfo(); break;
        default: break;
    }
}

void InfoLabel::mouseUp (const juce::MouseEvent&)
{
    setText (history.click());
}

} // namespace zb
