/*
 * Turns the engine's error-box text events into a visible dialog. The constructor subscribes to
 * them, and respond passes each text to show. show splits the text into a title and a message,
 * shows the box and takes the focus. Every way out only hides the box: the button, Return or
 * Escape, a mouse release, or a loss of focus.
 */
#include "editor/overlays/MessageBoxW.h"

#include "editor/overlays/MessageText.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/StringEvent.h"
#include "resources/EditorImages.h"

namespace zb
{

MessageBoxW::MessageBoxW (ControlEditor& editor, int editorWidth, int editorHeight)
    : Dialog (editor, editorWidth, editorHeight),
      okButton (images::okButtonImage, images::okButtonImageSize, 2, false)
{
    okButton.setTopLeftPosition (boxX + 310, boxY + 246);
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    setWantsKeyboardFocus (true);

    dispatcher->subscribe (this, EventType::text, StringId::errorBox);
}

MessageBoxW::~MessageBoxW()
{
    okButton.removeListener (this);
}

void MessageBoxW::show (const juce::String& eventText)
{
    const auto text = MessageText::split (eventText);
    setTitle (text.title);
    setMessage (text.message);
    setVisible (true);

    // Only a box that has the focus hears Return and Escape. Off screen
    // (no window yet) there is nothing to take it from.
    if (isShowing())
        grabKeyboardFocus();
}

void MessageBoxW::respond (const Event& event)
{
    // The id is checked before the cast, so only an error-box event is read as a StringEvent.
    if (event.id == StringId::errorBox)
        show (static_cast<const StringEvent&> (event).text);
}

void MessageBoxW::buttonClicked (juce::Button*)
{
    setVisible (false);
}

bool MessageBoxW::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::returnKey || key.getKeyCode() == juce::KeyPress::escapeKey)
        focusLost (focusChangedDirectly);

    return true;
}

void MessageBoxW::focusLost (FocusChangeType)
{
    setVisible (false);
}

// A release anywhere on the box or its title closes it, because the title ignores clicks.
void MessageBoxW::mouseUp (const juce::MouseEvent&)
{
    setVisible (false);
}

} // namespace zb
