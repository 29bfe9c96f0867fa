#pragma once

#include "editor/base/MouseMovable.h"
#include "editor/controls/Label.h"
#include "editor/controls/ValueFormatters.h"

namespace zb
{

// A parameter value shown as text through a formatter ("50%", "10.2Hz"),
// and dragged vertically like a knob. The whole area reacts, its text label
// included. The text takes the hover colour while the pointer is over it.
//
// Threads: message thread only.
class ParamDisplay : public MouseMovable
{
public:
    ParamDisplay (ControlHost& editor, int parameterIndex, const juce::String& helpText,
                  float defaultValue, bool acceptsDrops, bool learnable);
    ~ParamDisplay() override;

    // Must be given before the first value arrives.
    void setFormatter (ValueFormatter newFormatter);

    void setColours (juce::Colour colour, juce::Colour hoverColour);
    void updateTextColour();
    void setJustification (juce::Justification justification);

    // The larger label font (the Mix display); the unit's value keeps the small one.
    void setValueFont();

    // The display's bounds, with its label covering all of it.
    void setDisplayBounds (int x, int y, int width, int height);

    // Formats only a value that differs from the one shown; the first value
    // always does, since none is shown before it.
    void setFloatValue (float newValue) override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void enablementChanged() override;

    const Label& getLabel() const noexcept         { return label; }
    juce::Colour getTextColour() const noexcept    { return textColour; }
    juce::Colour getHoverTextColour() const noexcept { return hoverTextColour; }
    bool isHovered() const noexcept                { return hover; }

private:
    Label label;
    juce::Colour textColour { 0xFF00FA00 };
    juce::Colour hoverTextColour { 0xFF0000FA };
    ValueFormatter formatter;
    bool hover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamDisplay)
};

} // namespace zb
