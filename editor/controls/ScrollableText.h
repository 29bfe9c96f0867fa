#pragma once

#include "editor/base/Control.h"
#include "editor/base/ControlHost.h"
#include "editor/controls/TextScroll.h"
#include "editor/look/Font.h"

namespace zb
{

// A text that scrolls slowly through its box when it does not fit: wrapped
// at the box's width and scrolled upwards, or (single-line) kept on one line
// and scrolled to the left. It pauses at both ends and starts again. It paints
// no background; the editor's shows through.
//
// The text is laid out only when it or the box changes (setText, resized);
// painting only shifts the laid-out text.
//
// Threads: message thread only. The editor's timer calls scrollTick.
class ScrollableText : public Control,
                       public ControlHost::ScrollingText
{
public:
    static const juce::Colour textColour;

    // Registers itself with the editor's scrolling texts, and unregisters
    // when it goes, so that it may go before its editor. Lays nothing out
    // until the box gets its size.
    ScrollableText (ControlHost& editor, const juce::String& initialText,
                    bool singleLine = false, int fontType = Font::textSize);
    ~ScrollableText() override;

    // Shows the text from the start, even when it is the text already shown.
    // On a single line, line feeds show as blanks.
    void setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }

    // One step of scrolling; repaints only a text that does not fit.
    void scrollTick() override;

    bool needsScrolling() const noexcept { return scroll.needsScrolling(); }
    int getDrawOffset() const noexcept   { return scroll.drawOffset(); }

    // Width (single line, with a 5-pixel margin) or height of the laid-out text.
    int getTextSize() const noexcept     { return textSize; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    ControlHost& editor;
    juce::String text;
    const int fontType;
    const bool singleLine;
    juce::TextLayout layout;
    int textSize = 0;
    TextScroll scroll;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollableText)
};

} // namespace zb
