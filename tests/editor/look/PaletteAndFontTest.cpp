/*
 * Checks each palette colour against its exact ARGB value, and that Font::make builds every size
 * from one shared embedded typeface, clamping out-of-range size types and keeping only the
 * underlined style.
 */
#include <gtest/gtest.h>

#include "editor/look/Font.h"
#include "editor/look/Palette.h"

using namespace zb;

TEST (Palette, ColoursHaveTheirValues)
{
    // Some colours share a value, such as the highlight and hover colours and both disabled label
    // and value colours.
    const std::pair<juce::Colour, juce::uint32> cases[] =
    {
        { highlightColour,         0xFFD2B467 },
        { learnColour,             0xFFEC7811 },
        { labelColour,             0xFFE6E6E6 },
        { disabledLabelColour,     0xFF505050 },
        { valueColour,             0xFFD2D2D2 },
        { disabledValueColour,     0xFF505050 },
        { disabledHighlightColour, 0xFF9F632B },
        { hoverColour,             0xFFD2B467 },
        // The highlight at half its saturation and half alpha: HSB of D2B467
        // is (43.0 deg, 0.510, 0.824); half the saturation gives (210, 195, 156).
        { highlightShadeColour,    0x80D2C39C },
    };

    // On failure the expected value is printed in hex for comparison.
    for (const auto& [colour, argb] : cases)
        EXPECT_EQ (colour.getARGB(), argb) << juce::String::toHexString ((int) argb);
}

TEST (Font, SizeTypesGiveTheirHeightsFromOneTypeface)
{
    // Size types 0 to 3 map to four heights; out-of-range types take the nearest end.
    const std::pair<int, float> cases[] =
    {
        { 0, 10.0f }, { 1, 11.4f }, { 2, 13.8f }, { 3, 14.8f },
        // Never passed by the product: clamped to the nearest type.
        { -1, 10.0f }, { 7, 14.8f },
    };

    for (const auto& [type, height] : cases)
    {
        const auto font = Font::make (type);
        EXPECT_FLOAT_EQ (font.getHeight(), height) << type;
        EXPECT_EQ (font.getTypefaceName(), "DejaVu Sans");
        // Pointer equality shows each font uses the one cached typeface object, not a copy loaded
        // per call.
        EXPECT_EQ (font.getTypefacePtr().get(), Font::getTypeface().get());
        EXPECT_FALSE (font.isUnderlined());
    }
}

TEST (Font, UnderlinedKeepsTheTypefaceAndOtherStylesAreIgnored)
{
    const auto link = Font::make (Font::labelSize, juce::Font::underlined);
    EXPECT_TRUE (link.isUnderlined());
    EXPECT_EQ (link.getTypefacePtr().get(), Font::getTypeface().get());

    // Bold and italic requests are dropped, while the typeface stays the same.
    const auto bold = Font::make (Font::labelSize, juce::Font::bold | juce::Font::italic);
    EXPECT_FALSE (bold.isBold());
    EXPECT_FALSE (bold.isItalic());
    EXPECT_EQ (bold.getTypefacePtr().get(), Font::getTypeface().get());
}

TEST (Font, TheEmbeddedTypefaceMeasuresText)
{
    // A typeface that failed to load would measure every text as 0 wide.
    const auto font = Font::make (Font::textSize);
    // Bounds a seven-letter word's width, so an unloaded typeface measuring 0 fails.
    EXPECT_GT (font.getStringWidth ("Tolvane"), 40);
    EXPECT_LT (font.getStringWidth ("Tolvane"), 70);
    // Wide letters measuring wider than narrow ones shows real per-glyph metrics.
    EXPECT_GT (font.getStringWidth ("WWW"), font.getStringWidth ("iii"));
}
