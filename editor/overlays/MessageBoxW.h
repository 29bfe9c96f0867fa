#pragma once

#include "editor/controls/Button.h"
#include "editor/overlays/Dialog.h"

namespace zb
{

// The message box: shows the error texts the engine posts (StringEvent 4,
// "title\nmessage") over the whole editor. It has no modal state and no
// result; it is visible or hidden.
//
// It takes the keyboard focus when it shows, and Return, Escape, a click
// anywhere on it or the loss of the focus close it: its only button has no
// visible area (a one-pixel picture of two frames), so without these the
// box would block the editor's mouse input until the window is reopened.
//
// Threads: message thread only; the texts arrive through the editor's
// queued dispatcher.
class MessageBoxW : public Dialog,
                    public juce::Button::Listener
{
public:
    MessageBoxW (ControlEditor& editor, int editorWidth, int editorHeight);
    ~MessageBoxW() override;

    // Sets the title and the message from one text and shows the box.
    void show (const juce::String& eventText);

    void respond (const Event& event) override;
    void buttonClicked (juce::Button* button) override;

    // Every key is taken, so none reaches the editor while the box has the focus.
    bool keyPressed (const juce::KeyPress& key) override;
    void focusLost (FocusChangeType cause) override;
    void mouseUp (const juce::MouseEvent& event) override;

    Button& getOkButton() noexcept { return okButton; }

private:
    Button okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageBoxW)
};

} // namespace zb
