#pragma once

#include "editor/base/Control.h"
#include "editor/controls/Label.h"

namespace zb
{

// What the editor's three dialogs share: they cover the whole editor, dim it,
// and draw a 400 x 280 box in its middle with a title band, a title and a
// message. While one is visible the controls below get no mouse input.
//
// Threads: message thread only.
class Dialog : public Control
{
public:
    static constexpr int boxWidth = 400;
    static constexpr int boxHeight = 280;

    Dialog (ControlEditor& editor, int editorWidth, int editorHeight);
    ~Dialog() override;

    void setTitle (const juce::String& title);
    juce::String getTitle() const               { return titleLabel.getText(); }

    // Lays the message out once, for every paint until the next one.
    virtual void setMessage (const juce::String& newMessage);
    const juce::String& getMessage() const noexcept { return message; }

    // The message as the box draws it: wrapped at 360 pixels, starting 20
    // pixels in and 62 pixels below the box's top.
    const juce::GlyphArrangement& getMessageGlyphs() const noexcept { return messageGlyphs; }

    int getBoxX() const noexcept { return boxX; }
    int getBoxY() const noexcept { return boxY; }

    void paint (juce::Graphics& g) override;

protected:
    const int boxX;
    const int boxY;
    Label titleLabel;
    juce::String message;
    juce::GlyphArrangement messageGlyphs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dialog)
};

} // namespace zb
