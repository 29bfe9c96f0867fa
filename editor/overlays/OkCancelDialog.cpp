/*
 * Drives the two-button dialog's modal result. Four picture buttons share two spots, and the
 * dialog listens to their mouse presses, not their clicks. finish stores a result, ends the modal
 * state and hides the dialog. Return and Escape always end with the cancel result, and a loss of
 * focus ends and hides without touching the result.
 */
#include "editor/overlays/OkCancelDialog.h"

#include "resources/EditorImages.h"

namespace zb
{

OkCancelDialog::OkCancelDialog (ControlEditor& editor, int editorWidth, int editorHeight)
    : Dialog (editor, editorWidth, editorHeight),
      okButton (images::okButtonImage, images::okButtonImageSize, 2, false),
      cancelButton (images::cancelButtonImage, images::cancelButtonImageSize, 2, false),
      yesButton (images::yesButtonImage, images::yesButtonImageSize, 2, false),
      noButton (images::noButtonImage, images::noButtonImageSize, 2, false)
{
    // OK and Yes share the left spot, Cancel and No the right one. All four are made visible
    // below, so each pair overlaps.
    okButton.setTopLeftPosition (boxX + 220, boxY + 246);
    yesButton.setTopLeftPosition (boxX + 220, boxY + 246);
    cancelButton.setTopLeftPosition (boxX + 310, boxY + 246);
    noButton.setTopLeftPosition (boxX + 310, boxY + 246);

    for (auto* button : { &okButton, &cancelButton, &yesButton, &noButton })
    {
        // A mouse listener hears the press itself, so the result is set on mouse down, not on
        // release.
        button->addMouseListener (this, false);
        addAndMakeVisible (button);
    }

    setWantsKeyboardFocus (true);
}

OkCancelDialog::~OkCancelDialog()
{
    for (auto* button : { &okButton, &cancelButton, &yesButton, &noButton })
        button->removeMouseListener (this);
}

void OkCancelDialog::finish (int newResult)
{
    result = newResult;
    // The result is stored before the modal state ends, so a reader woken by that end already sees
    // it.
    exitModalState (0);
    setVisible (false);
}

void OkCancelDialog::mouseDown (const juce::MouseEvent& event)
{
    if (event.eventComponent == &okButton || event.eventComponent == &yesButton)
        finish (okResult);
    else if (event.eventComponent == &cancelButton || event.eventComponent == &noButton)
        finish (cancelResult);
}

bool OkCancelDialog::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::returnKey || key.getKeyCode() == juce::KeyPress::escapeKey)
        finish (cancelResult);

    return true;
}

void OkCancelDialog::focusLost (FocusChangeType)
{
    exitModalState (0);
    setVisible (false);
}

} // namespace zb
