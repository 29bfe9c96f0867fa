#pragma once

#include <juce_graphics/juce_graphics.h>

// The pictures of the controls: knob strips, menus, the wave switch, the
// command buttons, the waveform view's markers and the dialogs' buttons.
namespace zb::imagegen
{

juce::Image knobStrip (bool enabled);
juce::Image menuStrip (int width, int numFrames);
juce::Image waveSwitch();
juce::Image tick();

// Glyph of a command button, drawn into an 18 x 18 (or smaller) box.
using Glyph = void (*) (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);

// A plain button: normal, hover, pressed.
juce::Image plainButton (int width, int height, Glyph);
// A toggle: its function off, off with hover, on, on with hover. The button
// shows the first two while its toggle state is on, the lit last two while it
// is off.
juce::Image toggleButton (Glyph);

void magnifierGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void zoomGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void gridGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void snapGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void inputMeterGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void outputMeterGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void freezeGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void switchGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void narrowGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void widenGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void moveRightGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void moveLeftGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void moveEarlierGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void moveLaterGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void flatGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void sineGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void triangleGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void randomGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void undoGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void redoGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void copyGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void pasteGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);

// Markers of the waveform view, stored transposed (the view draws them with
// its axes swapped).
juce::Image pointMarker (int type);
juce::Image pointBrackets (bool dragging);

juce::Image learnRemoveButton();
juce::Image onePixel();
juce::Image dialogButton (const juce::String& text);

} // namespace zb::imagegen
