#include "editor/look/Palette.h"

namespace zb
{

// One translation unit, in this order, so the derived colours are built from
// initialised ones.
const juce::Colour highlightColour         { 0xFFD2B467 };
const juce::Colour learnColour             { 0xFFEC7811 };
const juce::Colour labelColour             { 0xFFE6E6E6 };
const juce::Colour disabledLabelColour     { 0xFF505050 };
const juce::Colour valueColour             { 0xFFD2D2D2 };
const juce::Colour disabledValueColour     { 0xFF505050 };
const juce::Colour disabledHighlightColour { 0xFF9F632B };
const juce::Colour hoverColour             = highlightColour;
const juce::Colour highlightShadeColour    = highlightColour.withMultipliedSaturation (0.5f).withAlpha (0.5f);

} // namespace zb
