#include "editor/controls/ScrollableText.h"

#include <cmath>

#include "editor/look/Font.h"

namespace zb
{

const juce::Colour ScrollableText::textColour { 0xFFD2D2D2 };

namespace
{
    // A single line is laid out without a width limit, that is one line.
    constexpr float unlimitedWidth = 100000.0f;

    // Room after a single line, so its end does not touch the box's edge.
    constexpr int singleLineMargin = 5;

    // The single line's baseline in the box.
    constexpr int singleLineBaseline = 13;
}

ScrollableText::ScrollableText (ControlHost& owner, const juce::String& initialText,
                                bool oneLine, int type)
    : Control (owner, {}),
      editor (owner),
      text (initialText),
      fontType (type),
      singleLine (oneLine),
      scroll (oneLine)
{
    editor.addScrollingText (this);
}

ScrollableText::~ScrollableText()
{
    editor.removeScrollingText (this);
}

void ScrollableText::setText (const juce::String& newText)
{
    text = singleLine ? newText.replaceCharacter ('\n', ' ') : newText;

    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::topLeft);
    attributed.setWordWrap (singleLine ? juce::AttributedString::none : juce::AttributedString::byWord);
    attributed.append (text, Font::make (fontType), textColour);

    layout.createLayout (attributed, singleLine ? unlimitedWidth : (float) getWidth());

    // Whole pixels, rounded up: a text that is said to fit is never cut.
    if (singleLine)
        textSize = (int) std::ceil (layout.getWidth()) + singleLineMargin;
    else
        textSize = (int) std::ceil (layout.getHeight());

    scroll.restart (textSize, singleLine ? getWidth() : getHeight());
    repaint();
}

void ScrollableText::scrollTick()
{
    if (scroll.tick())
        repaint();
}

void ScrollableText::paint (juce::Graphics& g)
{
    const auto offset = (float) scroll.drawOffset();

    if (singleLine)
    {
        g.setColour (textColour);
        g.setFont (Font::make (fontType));
        g.drawSingleLineText (text, (int) offset, singleLineBaseline);
    }
    else
    {
        layout.draw (g, { 0.0f, offset, (float) getWidth(), (float) textSize });
    }
}

void ScrollableText::resized()
{
    setText (text);
}

} // namespace zb
