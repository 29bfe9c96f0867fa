/*
 * Lays out and paints the box that every dialog shares. The constructor centres a 400 x 280 box in
 * the editor's size and places the title in it. setMessage lays the message out into glyphs once.
 * paint then draws the veil, the box, the title band, the frame and those glyphs on every repaint.
 * Subclasses place their own controls relative to boxX and boxY.
 */
#include "editor/overlays/Dialog.h"

#include "editor/look/Font.h"
#include "editor/look/Palette.h"

namespace zb
{

// Integer division centres the box: an 800 x 600 editor gives boxX (800 - 400) / 2 = 200 and boxY
// (600 - 280) / 2 = 160. An editor smaller than the box gives negative offsets.
Dialog::Dialog (ControlEditor& editor, int editorWidth, int editorHeight)
    : Control (editor, {}),
      boxX ((editorWidth - boxWidth) / 2),
      boxY ((editorHeight - boxHeight) / 2),
      titleLabel (Font::dialogSize, {})
{
    // Covering the whole editor, not just the box, is what keeps clicks from reaching the controls
    // below.
    setBounds (0, 0, editorWidth, editorHeight);
    setOpaque (false);

    titleLabel.setTextColour (valueColour);
    titleLabel.setBounds (boxX + 12, boxY + 10, 360, 20);
    // A click on the title is a click on the dialog.
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);
}

Dialog::~Dialog() = default;

void Dialog::setTitle (const juce::String& title)
{
    titleLabel.setText (title, juce::dontSendNotification);
}

void Dialog::setMessage (const juce::String& newMessage)
{
    message = newMessage;
    // Cleared first, because addJustifiedText appends to whatever the arrangement already holds.
    messageGlyphs.clear();
    messageGlyphs.addJustifiedText (Font::make (Font::dialogSize), message,
                                    (float) boxX + 20.0f, (float) boxY + 62.0f, 360.0f,
                                    juce::Justification::left);
    repaint();
}

void Dialog::paint (juce::Graphics& g)
{
    const juce::Rectangle<float> box ((float) boxX, (float) boxY, (float) boxWidth, (float) boxHeight);

    g.fillAll (juce::Colour (0xB2000000));

    g.setColour (juce::Colour (0xE66E6E6E));
    g.fillRoundedRectangle (box, 8.0f);

    g.setColour (juce::Colour (0xE6000000));
    // The title band is the box's top 39 pixels, in a darker fill over the grey body.
    g.fillRoundedRectangle (box.withHeight (39.0f), 8.0f);

    g.setColour (labelColour);
    g.drawRoundedRectangle (box, 8.0f, 1.0f);

    g.setColour (juce::Colours::black);
    messageGlyphs.draw (g);
}

} // namespace zb
