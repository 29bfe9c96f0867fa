#include "editor/base/MouseMovable.h"

#include "editor/base/Mouse.h"
#include "editor/base/SystemPointer.h"

namespace zb
{

MouseMovable::MouseMovable (ControlHost& editor, int index, const juce::String& help,
                            float defaultParameterValue, bool dropTarget, bool takesPartInLearn)
    : AudioControl (editor, index, help, dropTarget, takesPartInLearn),
      defaultValue (defaultParameterValue),
      mouse (std::make_unique<Mouse> (*this))
{
}

MouseMovable::~MouseMovable() = default;

void MouseMovable::setFloatValue (float newValue)
{
    pending.received (newValue);
    value = newValue;
}

void MouseMovable::sendToAll (float newValue, bool alt)
{
    editParameter (parameterIndex, newValue);
    pending.sent (newValue);

    for (const int index : linkedParameters)
        editParameter (index, newValue);

    if (alt)
        for (const int index : altLinkedParameters)
            editParameter (index, newValue);
}

void MouseMovable::setValueClamped (float newValue, bool alt)
{
    if (newValue < 0.0f)
        newValue = 0.0f;
    else if (newValue > 1.0f)
        newValue = 1.0f;

    sendToAll (newValue, alt);
}

void MouseMovable::pinPointer()
{
    SystemPointer::current().setPosition ({ savedMouseX, savedMouseY });
}

//==============================================================================
void MouseMovable::mouseDown (const juce::MouseEvent& event)
{
    beginParameterEdit (parameterIndex);
    mouse->hideCursor();

    // The default goes out as it is, even when the parameter already holds it.
    if (event.mods.isCtrlDown())
        sendToAll (defaultValue, event.mods.isAltDown());

    const auto position = SystemPointer::current().getPosition();
    savedMouseX = position.x;
    savedMouseY = position.y;

    learnClick();
}

void MouseMovable::mouseDrag (const juce::MouseEvent& event)
{
    const auto& mods = event.mods;
    const bool left = mods.isLeftButtonDown();
    const bool right = mods.isRightButtonDown();

    if (! left && ! right)
        return;

    mouse->hideCursor();

    // The pointer goes back where the button went down after every step, so
    // each event carries only the movement since the previous one.
    const int distance = event.getMouseDownScreenY() - event.getScreenY();

    if (distance == 0)
        return;

    pinPointer();

    float start = 0.0f;

    if (! stepStart (start))
        return;

    const float step = (mods.isShiftDown() || (left && right)) ? fineSensitivity : sensitivity;
    setValueClamped (start + (float) distance * step, mods.isAltDown());
}

void MouseMovable::mouseUp (const juce::MouseEvent&)
{
    pinPointer();
    mouse->showCursor();
    endParameterEdit (parameterIndex);
}

void MouseMovable::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // JUCE hands a wheel turn over a child both to the child's mouse listeners
    // and, passed up, to its parent: a control that listens to its own child
    // hears every turn twice. Only the first-hand copy counts.
    if (event.eventComponent != event.originalComponent)
        return;

    const auto& mods = event.mods;
    const float w = wheel.deltaY;
    float delta;

    if (mods.isCtrlDown())
        delta = w * sensitivity * 25.0f;
    else
        delta = w * (mods.isShiftDown() ? fineSensitivity : sensitivity) * 5.0f;

    float start = 0.0f;

    if (stepStart (start))
        setValueClamped (start + delta, mods.isAltDown());
}

} // namespace zb
