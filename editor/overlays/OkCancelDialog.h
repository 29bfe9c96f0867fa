#pragma once

#include "editor/controls/Button.h"
#include "editor/overlays/Dialog.h"

namespace zb
{

// The framework's two-button dialog: Yes (or the OK spot) gives result 1,
// No (or the Cancel spot), Return and Escape give 2; each ends the modal
// state and hides the dialog, as does a loss of the focus (result unchanged).
// This product opens it nowhere.
//
// Threads: message thread only.
class OkCancelDialog : public Dialog
{
public:
    static constexpr int noResult = 0;
    static constexpr int okResult = 1;
    static constexpr int cancelResult = 2;

    OkCancelDialog (ControlEditor& editor, int editorWidth, int editorHeight);
    ~OkCancelDialog() override;

    int getResult() const noexcept { return result; }

    void mouseDown (const juce::MouseEvent& event) override;

    // Every key is taken, so none reaches the editor while the dialog has the focus.
    bool keyPressed (const juce::KeyPress& key) override;
    void focusLost (FocusChangeType cause) override;

    Button& getYesButton() noexcept { return yesButton; }
    Button& getNoButton() noexcept  { return noButton; }

private:
    void finish (int newResult);

    Button okButton;
    Button cancelButton;
    Button yesButton;
    Button noButton;
    int result = noResult;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OkCancelDialog)
};

} // namespace zb
