/*
 * Adds an entry field, OK and Cancel below the dialog's message and ends the modal state in
 * several ways. Return in a single-line field keeps the text. Escape and the dialog's own loss of
 * focus empty it first. When the field loses focus, the text is kept only if the last press was on
 * OK. lastMessageHeight and extraHeight push the field, buttons and hint below the message.
 */
#include "editor/overlays/TextDialog.h"

#include "editor/look/Font.h"
#include "resources/EditorImages.h"

namespace zb
{

TextDialog::TextDialog (ControlEditor& editor, int editorWidth, int editorHeight)
    : Dialog (editor, editorWidth, editorHeight),
      okButton (images::okButtonImage, images::okButtonImageSize, 2, false),
      cancelButton (images::cancelButtonImage, images::cancelButtonImageSize, 2, false)
{
    // In the product's typeface, like every other text of the editor.
    textEditor.setFont (Font::make (Font::textSize));
    textEditor.setMultiLine (false);
    textEditor.setBounds (boxX + 25, boxY + 110, 200, 18);
    textEditor.addListener (this);
    addAndMakeVisible (textEditor);

    okButton.setTopLeftPosition (boxX + 220, boxY + 140);
    cancelButton.setTopLeftPosition (boxX + 310, boxY + 140);

    // The dialog hears the presses on its buttons: which one it was decides
    // whether the entered text survives the focus leaving the entry field.
    for (auto* button : { &okButton, &cancelButton })
    {
        button->addMouseListener (this, false);
        addAndMakeVisible (button);
    }
}

TextDialog::~TextDialog()
{
    okButton.removeMouseListener (this);
    cancelButton.removeMouseListener (this);
    textEditor.removeListener (this);
}

void TextDialog::setMessage (const juce::String& newMessage)
{
    Dialog::setMessage (newMessage);

    const int h = (int) messageGlyphs.getBoundingBox (0, -1, true).getHeight();

    // An unchanged height needs no move. The first comparison is against 0, so an empty message
    // leaves the constructor's positions in place.
    if (h == lastMessageHeight)
        return;

    lastMessageHeight = h;
    const int extra = extraHeight();
    // For a message 30 pixels tall, the field goes to boxY + 94 and single-line buttons to boxY +
    // 124. A multi-line field moves the buttons 50 pixels further down.
    textEditor.setTopLeftPosition (boxX + 25, boxY + 64 + h);
    okButton.setTopLeftPosition (boxX + 25, boxY + 94 + h + extra);
    cancelButton.setTopLeftPosition (boxX + 120, boxY + 94 + h + extra);
}

void TextDialog::setHint (const juce::String& newHint)
{
    hint = newHint;
    repaint();
}

void TextDialog::setMultiLine (bool shouldBeMultiLine)
{
    multiLine = shouldBeMultiLine;
    textEditor.setMultiLine (multiLine);
    textEditor.setReturnKeyStartsNewLine (multiLine);
    textEditor.setSize (multiLine ? 320 : 200, multiLine ? 68 : 18);
    repaint();
}

void TextDialog::paint (juce::Graphics& g)
{
    Dialog::paint (g);

    const int extra = extraHeight();
    g.setColour (juce::Colour (0xFF181818));
    g.setFont (Font::make (Font::textSize));
    // The hint sits below the buttons and narrows by the same 50 pixels that a multi-line field
    // adds.
    g.drawMultiLineText (hint, boxX + 20, boxY + 139 + lastMessageHeight + extra, 360 - extra);
}

void TextDialog::mouseDown (const juce::MouseEvent& event)
{
    // Every press on the dialog or either button overwrites the flag, so only a press on OK keeps
    // the text.
    okPressed = event.eventComponent == &okButton;
}

void TextDialog::cancel()
{
    textEditor.setText ({}, true);
    exitModalState (0);
}

void TextDialog::focusLost (FocusChangeType)
{
    cancel();
}

void TextDialog::textEditorReturnKeyPressed (juce::TextEditor&)
{
    if (! multiLine)
        exitModalState (0);
}

void TextDialog::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    cancel();
}

void TextDialog::textEditorFocusLost (juce::TextEditor&)
{
    // Without a press on OK, the field losing focus empties it, so the modal state ends with empty
    // text.
    if (! okPressed)
        textEditor.setText ({}, true);

    exitModalState (0);
}

} // namespace zb
