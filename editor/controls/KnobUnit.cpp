/*
 * Lays out a knob, a name label and a value display stacked in one 47 x 57 unit tied to one
 * parameter. The unit listens to the mouse events of all three parts, so it is the unit's own
 * control handling that reacts to them. setFloatValue sends each value to both the knob and the
 * value display. enablementChanged recolours the texts.
 */
#include "editor/controls/KnobUnit.h"

#include "editor/look/Font.h"
#include "editor/look/Palette.h"
#include "resources/EditorImages.h"

namespace zb
{

KnobUnit::KnobUnit (ControlHost& editor, int index, const juce::String& name,
                    const juce::String& help, float defaultValue, ValueFormatter formatter)
    : AudioControl (editor, index, help, true, true),
      knob (editor, index,
            images::knobStripImage, images::knobStripImageSize,
            images::knobDisabledStripImage, images::knobDisabledStripImageSize,
            {}, defaultValue),
      nameLabel (Font::labelSize, name),
      valueDisplay (editor, index, {}, defaultValue, false, false)
{
    setSize (width, height);

    // Passing true also delivers events from the knob's nested children.
    knob.addMouseListener (this, true);
    knob.setTopLeftPosition (6, 0);
    addAndMakeVisible (knob);

    nameLabel.setJustificationType (juce::Justification::centredBottom);
    nameLabel.addMouseListener (this, false);
    // Starts at y = 36, just below the knob's 36-pixel frame.
    nameLabel.setBounds (0, 36, width, 11);
    addAndMakeVisible (nameLabel);

    valueDisplay.setFormatter (std::move (formatter));
    valueDisplay.addMouseListener (this, true);
    // Spans y = 47 to 57, filling the unit to the bottom.
    valueDisplay.setDisplayBounds (0, 47, width, 10);
    addAndMakeVisible (valueDisplay);

    // Sets the first text colours for the unit's current enabled state.
    enablementChanged();
}

KnobUnit::~KnobUnit()
{
    // Detaches the unit from each part before the parts themselves are destroyed.
    knob.removeMouseListener (this);
    nameLabel.removeMouseListener (this);
    valueDisplay.removeMouseListener (this);
}

// Leaves out the base setFloatValue call, so only the two parts receive the value.
void KnobUnit::setFloatValue (float newValue)
{
    knob.setFloatValue (newValue);
    valueDisplay.setFloatValue (newValue);
}

void KnobUnit::enablementChanged()
{
    if (isEnabled())
    {
        nameLabel.setTextColour (labelColour);
        valueDisplay.setColours (valueColour, hoverColour);
    }
    else
    {
        nameLabel.setTextColour (disabledLabelColour);
        valueDisplay.setColours (disabledValueColour, disabledHighlightColour);
    }
}

} // namespace zb
