#pragma once

#include <memory>

#include "editor/base/MouseMovable.h"

namespace zb
{

class Button;

// A picture button that also carries a parameter: a click posts its action,
// a vertical drag of more than 3 pixels changes the parameter (and then posts
// nothing), a CTRL-click resets the parameter silently, and the wheel moves it.
// The product's oscilloscope zoom button.
//
// Threads: message thread only.
class ButtonWithParameterControl : public MouseMovable
{
public:
    // Movements of this many pixels or fewer still count as a click.
    static constexpr int clickSlop = 3;

    ButtonWithParameterControl (ControlHost& editor, int parameterIndex, float defaultValue,
                                const juce::String& helpText);
    ~ButtonWithParameterControl() override;

    void setToggleState (bool on);
    Button& getButton() const noexcept { return *button; }
    bool wasDragged() const noexcept { return dragged; }

    // Heard as the mouse listener of the button, which covers the control.
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    // Takes the place of the learn and highlight handling: the control never
    // enters learn mode and a click on it is always a click.
    void respond (const Event& event) override;

protected:
    const int actionId;
    const int shiftActionId = 0;
    const int offStateId = 0;
    const int onStateId = 0;
    std::unique_ptr<Button> button;
    bool dragged = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonWithParameterControl)
};

} // namespace zb
