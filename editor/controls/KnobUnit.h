#pragma once

#include "editor/base/AudioControl.h"
#include "editor/controls/Knob.h"
#include "editor/controls/Label.h"
#include "editor/controls/ParamDisplay.h"

namespace zb
{

// A 47 x 57 group bound to one parameter: a knob, its name under it and its
// value text under that. The knob and the value text each drag the value;
// the unit carries the help text, the MIDI learn and the drop target for all
// three, hearing their mouse events as a listener. Disabled, it shows the
// knob's grey strip and grey texts.
//
// Threads: message thread only.
class KnobUnit : public AudioControl
{
public:
    static constexpr int width = 47;
    static constexpr int height = 57;

    KnobUnit (ControlHost& editor, int parameterIndex, const juce::String& name,
              const juce::String& helpText, float defaultValue, ValueFormatter formatter);
    ~KnobUnit() override;

    // The knob and the value text show the value; neither is registered itself.
    void setFloatValue (float newValue) override;

    void enablementChanged() override;

    Knob& getKnob() noexcept                 { return knob; }
    Label& getNameLabel() noexcept           { return nameLabel; }
    ParamDisplay& getValueDisplay() noexcept { return valueDisplay; }

private:
    Knob knob;
    Label nameLabel;
    ParamDisplay valueDisplay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobUnit)
};

} // namespace zb
