#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zb
{

// Every font of the editor comes from Font::make: the embedded DejaVu Sans at
// one of four heights, so text has the same metrics on every machine whatever
// fonts it has.
//
//   valueSize  (0): 10.0 px  the value text under the knob
//   labelSize  (1): 11.4 px  menus, knob names, the Mix value, the web label and link
//   textSize   (2): 13.8 px  popup items, the info box, texts of the waveform view
//   dialogSize (3): 14.8 px  dialog titles and texts
//
// juce::Font is final in JUCE 7, so this is a factory rather than a font type.
//
// Threads: message thread (and the image generator's only thread).
class Font
{
public:
    enum SizeType
    {
        valueSize = 0,
        labelSize = 1,
        textSize = 2,
        dialogSize = 3
    };

    // Size types outside 0..3 are clamped to the nearest one. Style flags:
    // plain or underlined. The product has no bold or italic text and its one
    // embedded face is upright, so those two flags are ignored rather than
    // letting the system substitute another face.
    static juce::Font make (int sizeType, int styleFlags = juce::Font::plain);

    static float heightFor (int sizeType) noexcept;

    // The typeface of every product font, created once from the embedded bytes.
    static juce::Typeface::Ptr getTypeface();

    Font() = delete;
};

} // namespace zb
