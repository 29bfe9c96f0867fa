#pragma once

#include <juce_graphics/juce_graphics.h>

// Shared inks, fonts and shapes of the image generator. Everything is drawn
// with JUCE's software renderer, so the same sources give the same pixels on
// every run.
namespace zb::imagegen
{

namespace ink
{
    // The panel: a warm charcoal, recessed wells nearly black.
    const juce::Colour panelTop         { 0xFF2A2825 };
    const juce::Colour panelBottom      { 0xFF1B1A18 };
    const juce::Colour well             { 0xFF0D0D0C };
    const juce::Colour wellEdge         { 0xFF060605 };
    const juce::Colour frameLine        { 0xFF46423C };
    const juce::Colour bevelLight       { 0x16FFFFFF };
    const juce::Colour bevelDark        { 0x66000000 };

    // Texts printed on the panel.
    const juce::Colour caption          { 0xFF8F8A82 };
    const juce::Colour captionDim       { 0xFF6A665F };
    const juce::Colour title            { 0xFFC9AE6A };

    // Controls: bodies, glyphs and their states.
    const juce::Colour bodyTop          { 0xFF3A3733 };
    const juce::Colour bodyBottom       { 0xFF2A2825 };
    const juce::Colour bodyEdge         { 0xFF55504A };
    const juce::Colour glyph            { 0xFFC8C3BA };
    const juce::Colour glyphDim         { 0xFF77726B };
    const juce::Colour amber            { 0xFFE39B3A };
}

// Text of the product's own typeface (the editor's Font), at any height.
juce::Font bookFont (float height);
// DejaVu Sans Bold and Condensed Bold from the same package, for titles and
// the maker's name printed in pictures.
juce::Font boldFont (float height);
juce::Font condensedBoldFont (float height);

// A vertical gradient between two colours over [y0, y1].
juce::ColourGradient verticalGradient (juce::Colour top, float y0, juce::Colour bottom, float y1);

// A recessed well: a dark rounded rectangle with a shadowed top edge and a
// faint highlight along its bottom.
void drawWell (juce::Graphics&, juce::Rectangle<float> area, float corner, juce::Colour fill = ink::well);

// A raised control body for state 0 normal, 1 hover, 2 pressed.
void drawBody (juce::Graphics&, juce::Rectangle<float> area, float corner, int state);

// Fine grain over an area, from a fixed seed, so the panel does not look flat.
void addGrain (juce::Image&, juce::Rectangle<int> area, int seed, int strength);

// The image mirrored about its main diagonal (w x h becomes h x w): pictures
// that the waveform view draws with its axes swapped are designed upright and
// stored transposed.
juce::Image transposed (const juce::Image&);

// Text drawn with its baseline on whole pixels.
void drawText (juce::Graphics&, const juce::String&, juce::Font, juce::Colour, juce::Rectangle<int> area,
               juce::Justification);

// Letters spread apart by `spacing` pixels, centred or left-aligned in area.
void drawSpacedText (juce::Graphics&, const juce::String&, juce::Font, juce::Colour, juce::Rectangle<float> area,
                     float spacing, juce::Justification);

// The maker's emblem: a harrow over the end of a field, in a ring, fitted
// into `area`.
juce::Path harrowendEmblem (juce::Rectangle<float> area);

// The logo as printed on the panel (emblem and name) in one colour.
void drawLogo (juce::Graphics&, juce::Rectangle<float> area, juce::Colour emblem, juce::Colour name);

// Marker pictures of the waveform view, upright (as the user sees them).
void drawPointMarker (juce::Graphics&, juce::Point<float> centre, int type);

} // namespace zb::imagegen
