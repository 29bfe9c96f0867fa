#include "editor/controls/ButtonControl.h"

#include "editor/base/ControlEditor.h"
#include "editor/controls/Button.h"
#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventIds.h"

namespace zb
{

ButtonControl::ButtonControl (ControlEditor& editor, const void* imageData, int imageSize,
                              int action, int shiftAction, const juce::String& help,
                              int numFrames, bool isToggle, int offState, int onState)
    : Control (editor, help),
      actionId (action),
      shiftActionId (shiftAction),
      offStateId (offState),
      onStateId (onState),
      button (std::make_unique<Button> (imageData, imageSize, numFrames, isToggle))
{
    button->addMouseListener (this, false);
    addAndMakeVisible (*button);
    button->setTopLeftPosition (0, 0);
    setSize (button->getWidth(), button->getHeight());

    if (offStateId != 0)
        dispatcher->subscribe (this, EventType::action, offStateId);

    if (onStateId != 0)
        dispatcher->subscribe (this, EventType::action, onStateId);
}

ButtonControl::~ButtonControl()
{
    button->removeMouseListener (this);
}

void ButtonControl::setToggleState (bool on)
{
    button->setToggleState (on, juce::dontSendNotification);
}

bool ButtonControl::getToggleState() const
{
    return button->getToggleState();
}

void ButtonControl::addButtonListener (juce::Button::Listener* listener)
{
    button->addListener (listener);
}

void ButtonControl::postId (int id)
{
    if (eventValue != -1)
        postInt (id, eventValue, 0);
    else
        postAction (id);
}

void ButtonControl::mouseUp (const juce::MouseEvent& event)
{
    // A press dragged off the button and released outside is no click.
    if (! getLocalBounds().contains (event.getEventRelativeTo (this).getPosition()))
        return;

    if (event.mods.isShiftDown() && shiftActionId != 0)
        postId (shiftActionId);
    else if (actionId != 0)
        postId (actionId);

    const int stateId = button->getToggleState() ? onStateId : offStateId;

    if (stateId != 0 && dispatcher->post (ActionEvent (stateId), true))
        ++ownStatesOnTheirWay;
}

void ButtonControl::respond (const Event& event)
{
    // This control's own state ids come back to it one tick later. They say
    // what the face showed at their click, which a later click before the
    // tick has changed again: the face already shows them. They arrive
    // before any state id that responders post while the queue drains.
    if (ownStatesOnTheirWay > 0)
    {
        --ownStatesOnTheirWay;
        return;
    }

    button->setToggleState (event.id != offStateId, juce::dontSendNotification);
}

} // namespace zb
