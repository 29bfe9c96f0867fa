#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zb
{

// The editor's colours (ARGB). Built when the library loads and never changed
// afterwards; the pictures of resources/images are drawn in the same colours.

// Drag and drop highlight, the waveform line, the about overlay's caption.
extern const juce::Colour highlightColour;          // 0xFFD2B467
// MIDI-learn fill of controls and the learn display box.
extern const juce::Colour learnColour;              // 0xFFEC7811
// Menu text, knob names, popup and dialog outlines.
extern const juce::Colour labelColour;              // 0xFFE6E6E6
extern const juce::Colour disabledLabelColour;      // 0xFF505050
// Value texts, popup items, the info box.
extern const juce::Colour valueColour;              // 0xFFD2D2D2
extern const juce::Colour disabledValueColour;      // 0xFF505050
// Popup section headers; a disabled knob value under the pointer.
extern const juce::Colour disabledHighlightColour;  // 0xFF9F632B
// A value under the pointer: the highlight itself.
extern const juce::Colour hoverColour;              // = highlightColour
// The highlighted popup item: the highlight, half as saturated, half transparent.
extern const juce::Colour highlightShadeColour;     // 0x80D2C39C

} // namespace zb
