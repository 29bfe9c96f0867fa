#pragma once

#include "editor/controls/Button.h"
#include "editor/overlays/Dialog.h"

namespace zb
{

// The framework's text-entry dialog: a message, an entry field, OK and
// Cancel, and a hint below them. The entered text is its result when its
// modal state ends; a cancel, Escape or a loss of focus without the OK button
// empties it. This product opens it nowhere.
//
// Threads: message thread only.
class TextDialog : public Dialog,
                   public juce::TextEditor::Listener
{
public:
    TextDialog (ControlEditor& editor, int editorWidth, int editorHeight);
    ~TextDialog() override;

    // What an opener sets before it shows the dialog. A longer message moves
    // the entry field and the buttons down; a multi-line field is larger and
    // Return no longer ends the entry.
    void setMessage (const juce::String& newMessage) override;
    void setHint (const juce::String& newHint);
    void setMultiLine (bool shouldBeMultiLine);

    juce::String getEnteredText() const { return textEditor.getText(); }
    juce::TextEditor& getTextEditor() noexcept { return textEditor; }
    Button& getOkButton() noexcept     { return okButton; }
    Button& getCancelButton() noexcept { return cancelButton; }
    bool wasOkPressed() const noexcept { return okPressed; }

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void focusLost (FocusChangeType cause) override;

    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

private:
    void cancel();
    int extraHeight() const noexcept { return multiLine ? 50 : 0; }

    juce::String hint;
    juce::TextEditor textEditor;
    bool multiLine = false;
    Button okButton;
    Button cancelButton;
    bool okPressed = false;
    int lastMessageHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextDialog)
};

} // namespace zb
