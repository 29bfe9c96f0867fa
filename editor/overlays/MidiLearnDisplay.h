#pragma once

#include "editor/base/Control.h"
#include "editor/controls/ButtonControl.h"
#include "editor/controls/Label.h"

namespace zb
{

// The small popup over the control being learned: the controller assigned
// to it ("Off" for none) and a button that removes the assignment. The
// editor base shows, places and hides it.
//
// Threads: message thread only; the learn events arrive through the editor's
// queued dispatcher, and the removal is forwarded to the processor.
class MidiLearnDisplay : public Control,
                         public juce::Button::Listener
{
public:
    static constexpr int width = 30;
    static constexpr int height = 40;

    explicit MidiLearnDisplay (ControlEditor& editor);
    ~MidiLearnDisplay() override;

    void paint (juce::Graphics& g) override;

    // 137 and 142 show the event's controller and keep it and its parameter;
    // 141 (learn mode off) forgets both and leaves the text.
    void respond (const Event& event) override;

    // Asks the processor to remove the shown assignment (138); the popup stays.
    void buttonClicked (juce::Button* button) override;

    int getController() const noexcept     { return controller; }
    int getParameterIndex() const noexcept { return parameterIndex; }
    juce::String getControllerText() const { return ccLabel.getText(); }
    ButtonControl& getRemoveButton() noexcept { return removeButton; }

private:
    ButtonControl removeButton;
    Label ccLabel;
    int controller = 0;
    int parameterIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLearnDisplay)
};

} // namespace zb
