/*
 * Wraps juce::Label with the product font, bottom-left text, no border and no horizontal
 * squeezing. Its colours come only from whatever setTextColour was last given.
 */
#include "editor/controls/Label.h"

#include "editor/look/Font.h"
#include "editor/look/Layout.h"

namespace zb
{

Label::Label (int fontType, const juce::String& text)
    : juce::Label ({}, text)
{
    setFont (Font::make (fontType));
    setJustificationType (juce::Justification::bottomLeft);
    setMinimumHorizontalScale (1.0f);
    // A zero border lets the text use the label's whole box.
    setBorderSize (juce::BorderSize<int> (0));
}

Label::~Label() = default;

void Label::setTextColour (juce::Colour colour)
{
    setColour (juce::Label::textColourId, colour);
}

// Empty on purpose, so that nothing repaints or fades when the enabled state changes.
void Label::enablementChanged()
{
}

void Label::paint (juce::Graphics& g)
{
    // Drawing is left to Layout, which uses the label's own colours.
    Layout::drawLabelInItsColours (g, *this);
}

} // namespace zb
