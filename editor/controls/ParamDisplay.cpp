/*
 * Shows a parameter value as formatted text that can be dragged like a knob. A child label covers
 * the display and forwards its mouse events to it. The text colour switches between the normal and
 * hover colour as the pointer enters and leaves.
 */
#include "editor/controls/ParamDisplay.h"

#include "editor/look/Font.h"

namespace zb
{

ParamDisplay::ParamDisplay (ControlHost& editor, int index, const juce::String& help,
                            float defaultValue, bool acceptsDrops, bool learnable)
    : MouseMovable (editor, index, help, defaultValue, acceptsDrops, learnable),
      label (Font::valueSize, {})
{
    label.setJustificationType (juce::Justification::centredBottom);
    // Without this, a press on the text would reach only the label and never the display.
    label.addMouseListener (this, false);
    addAndMakeVisible (label);
}

ParamDisplay::~ParamDisplay()
{
    label.removeMouseListener (this);
}

void ParamDisplay::setFormatter (ValueFormatter newFormatter)
{
    // With no formatter set, setFloatValue leaves the text as it is.
    formatter = std::move (newFormatter);
}

void ParamDisplay::setColours (juce::Colour colour, juce::Colour hoverColour)
{
    textColour = colour;
    hoverTextColour = hoverColour;
    // Applies the new colours at once, to whichever of the two states is current.
    updateTextColour();
}

void ParamDisplay::updateTextColour()
{
    label.setTextColour (hover ? hoverTextColour : textColour);
}

void ParamDisplay::setJustification (juce::Justification justification)
{
    // JUCE's label repaints only when the justification changes.
    label.setJustificationType (justification);
}

void ParamDisplay::setValueFont()
{
    label.setFont (Font::make (Font::labelSize));
}

void ParamDisplay::setDisplayBounds (int x, int y, int width, int height)
{
    // The label sits at (0, 0) within the display, so it covers all of it.
    setBounds (x, y, width, height);
    label.setBounds (0, 0, width, height);
}

void ParamDisplay::setFloatValue (float newValue)
{
    // Compared before the base call stores the new value, so a value that has not changed is not
    // formatted again.
    const bool changed = newValue != value;
    MouseMovable::setFloatValue (newValue);

    if (changed && formatter)
        label.setText (formatter (newValue), juce::dontSendNotification);
}

void ParamDisplay::mouseEnter (const juce::MouseEvent& event)
{
    // The base hover handling runs before the colour switch.
    MouseMovable::mouseEnter (event);
    hover = true;
    updateTextColour();
}

void ParamDisplay::mouseExit (const juce::MouseEvent& event)
{
    MouseMovable::mouseExit (event);
    hover = false;
    updateTextColour();
}

void ParamDisplay::enablementChanged()
{
    // Only repaints; the disabled colours come from the owner through setColours.
    repaint();
}

} // namespace zb
