/*
 * A zoom picture button that is also a drag control: dragging it vertically changes its parameter
 * through MouseMovable, and a release that ends neither a drag nor a CTRL reset posts an action.
 * mouseDown clears the drag mark, mouseDrag sets it once the pointer has moved beyond the slop,
 * and mouseUp reads it to tell a click from a drag. The button is built as a plain 3-frame button,
 * not a toggle.
 */
#include "editor/controls/ButtonWithParameterControl.h"

#include <cstdlib>

#include "editor/base/Mouse.h"
#include "editor/controls/Button.h"
#include "engine/events/EventIds.h"
#include "resources/EditorImages.h"

namespace zb
{

ButtonWithParameterControl::ButtonWithParameterControl (ControlHost& editor, int index, float defaultParameterValue,
                                                        const juce::String& help)
    : MouseMovable (editor, index, help, defaultParameterValue, false, true),
      actionId (ActionId::zoomClicked),
      button (std::make_unique<Button> (images::zoomButtonImage, images::zoomButtonImageSize, 3, false))
{
    // Listening to the child lets presses on the button face reach this control's drag and release
    // handlers; the destructor removes the listener.
    button->addMouseListener (this, false);
    addAndMakeVisible (*button);
    button->setTopLeftPosition (0, 0);
    setSize (button->getWidth(), button->getHeight());
}

ButtonWithParameterControl::~ButtonWithParameterControl()
{
    button->removeMouseListener (this);
}

void ButtonWithParameterControl::setToggleState (bool on)
{
    button->setToggleState (on, juce::dontSendNotification);
}

void ButtonWithParameterControl::mouseDown (const juce::MouseEvent& event)
{
    MouseMovable::mouseDown (event);
    // Each press counts as a click until a drag beyond the slop goes through.
    dragged = false;
}

void ButtonWithParameterControl::mouseDrag (const juce::MouseEvent& event)
{
    // The pointer is pinned back after every applied step, so each step is
    // measured from where the press began and is at least 4 pixels long.
    if (std::abs (event.getScreenY() - event.getMouseDownScreenY()) <= clickSlop)
        return;

    MouseMovable::mouseDrag (event);
    // Set even when the base step applies nothing, for example before the first value arrived, so
    // that release posts no action.
    dragged = true;
}

void ButtonWithParameterControl::mouseUp (const juce::MouseEvent& event)
{
    // Repeats MouseMovable::mouseUp rather than calling it, then adds the click test.
    pinPointer();
    mouse->showCursor();
    endParameterEdit (parameterIndex);

    if (! getLocalBounds().contains (event.getEventRelativeTo (this).getPosition()))
        return;

    // A reset or a drag is no click.
    if (event.mods.isCtrlDown() || dragged)
        return;

    const int id = (event.mods.isShiftDown() && shiftActionId != 0) ? shiftActionId : actionId;

    if (id != 0)
        postAction (id);
}

void ButtonWithParameterControl::respond (const Event& event)
{
    button->setToggleState (event.id != offStateId, juce::dontSendNotification);
}

} // namespace zb
