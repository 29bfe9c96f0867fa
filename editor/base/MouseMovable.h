#pragma once

#include <memory>

#include "editor/base/AudioControl.h"
#include "editor/base/PendingEdit.h"

namespace zb
{

class Mouse;

// A control whose value is dragged vertically and moved by the mouse wheel:
// 200 pixels cover the range (4,000 in fine mode, with SHIFT or with both
// buttons down), a CTRL-click sets the default, and the pointer is hidden and
// pinned where the button went down while the drag lasts.
//
// Steps start from the value the control itself sent last until that value
// comes back through the queue (see PendingEdit), and nothing is edited
// before the control has received its first value.
//
// Threads: message thread only.
class MouseMovable : public AudioControl
{
public:
    MouseMovable (ControlHost& editor, int parameterIndex, const juce::String& helpText,
                  float defaultValue, bool acceptsDrops, bool learnable);
    ~MouseMovable() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    // Takes wheel turns over this control or over a child it listens to, not
    // those a child passes up to its parent.
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    // Stores the value that arrived in `value` and notes it against the values
    // this control sent. A derived class that shows the value overrides it and
    // calls this version for every value it is given.
    void setFloatValue (float newValue) override;

    // Clamps to 0..1 and edits the parameter and the linked ones (with `alt`
    // also the ALT-linked ones). The value shown changes only when it comes back.
    void setValueClamped (float newValue, bool alt);

    float getValue() const noexcept        { return value; }
    float getDefaultValue() const noexcept { return defaultValue; }
    const Mouse& getMouse() const noexcept { return *mouse; }

protected:
    // Where the next drag or wheel step starts; false before any value arrived.
    bool stepStart (float& start) const noexcept { return pending.startValue (value, start); }

    // Moves the system pointer back where the button went down.
    void pinPointer();

    float defaultValue;
    float value = -1.0f;
    juce::Array<int> linkedParameters;
    juce::Array<int> altLinkedParameters;
    int savedMouseX = 0;
    int savedMouseY = 0;
    float sensitivity = 0.005f;
    float fineSensitivity = 0.00025f;
    std::unique_ptr<Mouse> mouse;

private:
    void sendToAll (float newValue, bool alt);

    PendingEdit pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MouseMovable)
};

} // namespace zb
