/*
 * Tests the editor's three dialogs through the ControlTest fixture, which supplies an editor and a
 * processor. Checks cover their shared bounds and centred box, the message box opened by an engine
 * error event, the ways each dialog closes, the two-button dialog's result codes, and the text
 * dialog's entry handling and layout. showError posts a StringEvent on the processor's dispatcher
 * and drains it, so the editor has handled the event before any check runs.
 */
#include <gtest/gtest.h>

#include "../controls/ControlTestSupport.h"
#include "editor/overlays/MessageBoxW.h"
#include "editor/overlays/OkCancelDialog.h"
#include "editor/overlays/TextDialog.h"

using namespace zb;
using namespace zb::test;

namespace
{
    const juce::KeyPress returnKey (juce::KeyPress::returnKey);
    const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);
    const juce::KeyPress letterKey ('a');

    class DialogsTest : public ControlTest
    {
    protected:
        // References to the editor-owned dialogs, valid while the fixture's editor lives.
        MessageBoxW& box = *editor->getMessageBox();
        OkCancelDialog& okCancel = *editor->getOkCancelDialog();
        TextDialog& textDialog = *editor->getTextDialog();

        void showError (const juce::String& text)
        {
            processor.dispatcher->post (StringEvent (StringId::errorBox, text), true);
            // Delivers the posted event so the message box is already shown when showError
            // returns.
            drain();
        }
    };
}

TEST_F (DialogsTest, EveryDialogCoversTheEditorWithABoxInItsMiddle)
{
    for (Dialog* dialog : std::initializer_list<Dialog*> { &box, &okCancel, &textDialog })
    {
        // Every dialog spans the whole 513 x 663 editor and starts hidden.
        EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (0, 0, 513, 663));
        EXPECT_EQ (dialog->getBoxX(), 56);    // (513 - 400) / 2, truncated
        EXPECT_EQ (dialog->getBoxY(), 191);   // (663 - 280) / 2, truncated
        EXPECT_FALSE (dialog->isVisible());
    }

    // The message box's only button has no area: one pixel of two frames.
    EXPECT_EQ (box.getOkButton().getBounds(), juce::Rectangle<int> (56 + 310, 191 + 246, 1, 0));
    // The two buttons sit on the same row, 90 pixels apart, each 73 x 20.
    EXPECT_EQ (okCancel.getYesButton().getBounds(), juce::Rectangle<int> (56 + 220, 191 + 246, 73, 20));
    EXPECT_EQ (okCancel.getNoButton().getBounds(), juce::Rectangle<int> (56 + 310, 191 + 246, 73, 20));
}

TEST_F (DialogsTest, TheEnginesErrorTextOpensTheMessageBox)
{
    // The text before the first newline becomes the title and the rest the message.
    showError ("Error\nCannot open this MIDI port. Please choose another MIDI port.");
    EXPECT_TRUE (box.isVisible());
    EXPECT_EQ (box.getTitle(), "Error");
    EXPECT_EQ (box.getMessage(), "Cannot open this MIDI port. Please choose another MIDI port.");

    // One line below the title band, inside the box.
    const auto message = box.getMessageGlyphs().getBoundingBox (0, -1, true);
    // The message starts at least 39 pixels below the box top at 191 and ends within its first 100
    // pixels.
    EXPECT_GE (message.getY(), 191.0f + 39.0f);
    EXPECT_LT (message.getBottom(), 191.0f + 100.0f);
    // The right edge stays within 56 + 20 + 360 = 436.
    EXPECT_LE (message.getRight(), 56.0f + 20.0f + 360.0f);
}

TEST_F (DialogsTest, ReturnEscapeAClickOrTheButtonCloseTheMessageBoxAndOtherKeysAreSwallowed)
{
    using Close = std::function<void (MessageBoxW&)>;

    const std::pair<const char*, Close> ways[] = {
        { "return", [] (MessageBoxW& b) { EXPECT_TRUE (b.keyPressed (returnKey)); } },
        { "escape", [] (MessageBoxW& b) { EXPECT_TRUE (b.keyPressed (escapeKey)); } },
        { "click", [] (MessageBoxW& b) { b.mouseUp (mouseEventFor (b, { 20.0f, 600.0f })); } },
        { "button", [] (MessageBoxW& b) { b.buttonClicked (&b.getOkButton()); } },
        { "focus lost", [] (MessageBoxW& b) { b.focusLost (juce::Component::focusChangedByMouseClick); } },
    };

    for (const auto& [name, close] : ways)
    {
        SCOPED_TRACE (name);
        // The box is reopened for each way of closing it.
        showError ("Error\nGone.");

        // Other keys are consumed, reported as handled, and leave the box open.
        EXPECT_TRUE (box.keyPressed (letterKey));
        EXPECT_TRUE (box.isVisible());

        close (box);
        EXPECT_FALSE (box.isVisible());
    }
}

// Result 1 is yes, 2 is no, and 0 means nothing was chosen.
TEST_F (DialogsTest, TheTwoButtonDialogsResults)
{
    struct Case
    {
        const char* what;
        std::function<void (OkCancelDialog&)> act;
        int result;
        bool visible;
    };

    const Case cases[] = {
        { "yes", [] (OkCancelDialog& d) { d.mouseDown (mouseEventFor (d.getYesButton(), {})); }, 1, false },
        { "no", [] (OkCancelDialog& d) { d.mouseDown (mouseEventFor (d.getNoButton(), {})); }, 2, false },
        { "return", [] (OkCancelDialog& d) { EXPECT_TRUE (d.keyPressed (returnKey)); }, 2, false },
        { "escape", [] (OkCancelDialog& d) { EXPECT_TRUE (d.keyPressed (escapeKey)); }, 2, false },
        { "other key", [] (OkCancelDialog& d) { EXPECT_TRUE (d.keyPressed (letterKey)); }, 0, true },
        { "the dialog itself", [] (OkCancelDialog& d) { d.mouseDown (mouseEventFor (d, { 5.0f, 5.0f })); }, 0, true },
        { "focus lost", [] (OkCancelDialog& d) { d.focusLost (juce::Component::focusChangedDirectly); }, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh dialog per case, so no result carries over between cases.
        OkCancelDialog dialog (*editor, 513, 663);
        dialog.setVisible (true);
        c.act (dialog);
        EXPECT_EQ (dialog.getResult(), c.result);
        EXPECT_EQ (dialog.isVisible(), c.visible);
    }
}

TEST_F (DialogsTest, TheTextDialogKeepsTheTextOnlyForOk)
{
    auto& entry = textDialog.getTextEditor();

    auto pressThenLeave = [&] (juce::Component& pressed)
    {
        entry.setText ("new name", false);
        textDialog.mouseDown (mouseEventFor (pressed, {}));
        // Focus leaves the entry after the press, as it does after a real click.
        textDialog.textEditorFocusLost (entry);
        return textDialog.getEnteredText();
    };

    EXPECT_EQ (pressThenLeave (textDialog.getOkButton()), "new name");
    // Cancel, or a click on the dialog itself, drops the typed text.
    EXPECT_EQ (pressThenLeave (textDialog.getCancelButton()), "");
    EXPECT_EQ (pressThenLeave (textDialog), "");

    entry.setText ("kept", false);
    // Return keeps the text, like OK.
    textDialog.textEditorReturnKeyPressed (entry);
    EXPECT_EQ (textDialog.getEnteredText(), "kept");

    textDialog.textEditorEscapeKeyPressed (entry);
    EXPECT_EQ (textDialog.getEnteredText(), "");

    entry.setText ("kept", false);
    // Losing focus discards the text, like cancel.
    textDialog.focusLost (juce::Component::focusChangedDirectly);
    EXPECT_EQ (textDialog.getEnteredText(), "");
}

TEST_F (DialogsTest, ALongerMessageMovesTheEntryFieldAndTheButtonsDown)
{
    auto& entry = textDialog.getTextEditor();
    // Without a message the entry sits 25 pixels right and 110 pixels below the box's corner, 200
    // x 18.
    EXPECT_EQ (entry.getBounds(), juce::Rectangle<int> (56 + 25, 191 + 110, 200, 18));

    textDialog.setMessage ("A name for the snapshot:");
    const int h = (int) textDialog.getMessageGlyphs().getBoundingBox (0, -1, true).getHeight();
    ASSERT_GT (h, 0);
    // The entry moves down to 64 + h and both buttons to 94 + h, the cancel button 95 pixels right
    // of OK.
    EXPECT_EQ (entry.getPosition(), juce::Point<int> (56 + 25, 191 + 64 + h));
    EXPECT_EQ (textDialog.getOkButton().getPosition(), juce::Point<int> (56 + 25, 191 + 94 + h));
    EXPECT_EQ (textDialog.getCancelButton().getPosition(), juce::Point<int> (56 + 120, 191 + 94 + h));

    // Multi-line mode enlarges the entry to 320 x 68.
    textDialog.setMultiLine (true);
    EXPECT_EQ (entry.getWidth(), 320);
    EXPECT_EQ (entry.getHeight(), 68);
    EXPECT_TRUE (entry.isMultiLine());
}
