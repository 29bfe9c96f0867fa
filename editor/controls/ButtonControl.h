#pragma once

#include <memory>

#include "editor/base/Control.h"

namespace zb
{

class Button;

// A picture button that turns a click into events: its action id (another
// one with SHIFT held) and, for a toggle, the state id that says where the
// click left it. State ids posted by anyone set the toggle without a click.
// Ids of 0 are never posted.
//
// Threads: message thread only.
class ButtonControl : public Control
{
public:
    ButtonControl (ControlEditor& editor, const void* imageData, int imageSize,
                   int actionId, int shiftActionId, const juce::String& helpText,
                   int numFrames, bool isToggle, int offStateId, int onStateId);
    ~ButtonControl() override;

    void setToggleState (bool on);
    bool getToggleState() const;
    void addButtonListener (juce::Button::Listener* listener);

    Button& getButton() const noexcept { return *button; }

    // The release of a click on the button, heard as its mouse listener after
    // the button has handled it (a toggle has already flipped).
    void mouseUp (const juce::MouseEvent& event) override;

    // offStateId turns the toggle off, onStateId turns it on.
    void respond (const Event& event) override;

protected:
    const int actionId;
    const int shiftActionId;
    const int offStateId;
    const int onStateId;
    std::unique_ptr<Button> button;
    // Not -1: clicks post IntEvents carrying it instead of ActionEvents.
    int eventValue = -1;

private:
    // State ids this control posted after its clicks that have not come back yet.
    int ownStatesOnTheirWay = 0;

    void postId (int id);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonControl)
};

} // namespace zb
