/*
 * Tests that a Label made from any of the four font size types shows its text in the product
 * typeface at that type's height. It has an empty name, bottom-left justification, no horizontal
 * squeeze and no border. setTextColour sets the label's text colour id.
 */
#include <gtest/gtest.h>

#include "editor/controls/Label.h"
#include "editor/look/Font.h"

using namespace zb;

TEST (Label, BottomLeftUnsqueezedWithoutBorderInTheProductFont)
{
    for (int type : { Font::valueSize, Font::labelSize, Font::textSize, Font::dialogSize })
    {
        Label label (type, "Speed");

        EXPECT_EQ (label.getText(), "Speed");
        EXPECT_TRUE (label.getName().isEmpty());
        // 17 is JUCE's left flag (1) combined with its bottom flag (16).
        EXPECT_EQ (label.getJustificationType().getFlags(), 17);
        EXPECT_EQ (label.getMinimumHorizontalScale(), 1.0f);
        EXPECT_EQ (label.getBorderSize(), juce::BorderSize<int> (0));
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), Font::heightFor (type));
        EXPECT_EQ (label.getFont().getTypefacePtr().get(), Font::getTypeface().get());
    }

    Label label (Font::labelSize, "Web:");
    label.setTextColour (juce::Colour (0xffe6e6e6));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xffe6e6e6));
}
