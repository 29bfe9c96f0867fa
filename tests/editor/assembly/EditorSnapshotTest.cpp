/*
 * Drives one assembled editor through its hover, pressed, toggle, switch, knob, disabled,
 * scrolling-text, MIDI-learn and dialog states and writes a PNG of each state for people to
 * inspect. The fixture creates the output folder, primes the processor and runs one tick and one
 * drain, so the first picture already shows the values and the about text. Each call to write
 * saves the whole editor plus two regions enlarged threefold. Apart from the file writes, only the
 * presence of the last file is checked; the pictures themselves are the result.
 */
#include <gtest/gtest.h>

#include "AssembledEditor.h"
#include "editor/controls/ControlTestSupport.h"
#include "editor/controls/Button.h"
#include "editor/overlays/MessageBoxW.h"
#include "editor/overlays/OkCancelDialog.h"
#include "editor/overlays/TextDialog.h"
#include "engine/events/MidiLearnEvent.h"

using namespace zb;
using namespace zb::test;

// Pictures of an assembled editor with its controls in each of their states,
// to be looked at: written as PNG files into "editor-snapshots" below the
// folder the tests run in (the build's tests folder under ctest).
namespace
{
    class EditorSnapshotTest : public ::testing::Test
    {
    protected:
        EditorSnapshotTest()
        {
            folder.createDirectory();
            // Prime first, then tick, then drain: the tick reads the primed values, and the drain
            // delivers the text the tick posted.
            processor.primeEditor();
            editor->timerCallback();
            editor->drainEvents();
        }

        // The whole editor, and its two control areas enlarged three times.
        void write (const juce::String& name)
        {
            const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
            writePng (image, name);
            // 330 + 183 = 513, the editor's width, so this region runs to the right edge from row
            // 10 down to row 200.
            writePng (enlarged (image.getClippedImage ({ 330, 10, 183, 190 })), name + "-controls");
            // The left-hand region: columns 0 to 340 and rows 0 to 200.
            writePng (enlarged (image.getClippedImage ({ 0, 0, 340, 200 })), name + "-column");
        }

        static juce::Image enlarged (const juce::Image& image)
        {
            // Each side is tripled, so a 183 x 190 region becomes 549 x 570.
            return image.rescaled (image.getWidth() * 3, image.getHeight() * 3, juce::Graphics::lowResamplingQuality);
        }

        void writePng (const juce::Image& image, const juce::String& name)
        {
            const auto file = folder.getChildFile (name + ".png");
            // The old file is deleted first because juce::FileOutputStream writes after the end of
            // an existing file instead of replacing it.
            file.deleteFile();
            juce::FileOutputStream out (file);
            // An ASSERT inside this helper leaves only writePng, so a failed write loses that
            // picture and the test goes on.
            ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        }

        // The events go straight to the component at (2, 2) in its own coordinates; no window or
        // peer is involved.
        void hover (juce::Component& c) { c.mouseEnter (mouseEventFor (c, { 2.0f, 2.0f })); }
        void unhover (juce::Component& c) { c.mouseExit (mouseEventFor (c, { 2.0f, 2.0f })); }

        const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile ("editor-snapshots");
        FakePointer pointer;
        TestProcessor processor;
        std::unique_ptr<AssembledEditor> editor = std::make_unique<AssembledEditor> (processor);
    };
}

TEST_F (EditorSnapshotTest, EveryControlInEachOfItsStates)
{
    write ("01-opened");

    // Under the pointer: menus, the value texts, the buttons, the hot spot.
    auto& unitValue = editor->speedUnit->getValueDisplay();
    hover (*editor->loopLengthMenu);
    hover (*editor->usedWaveMenu);
    hover (unitValue);
    hover (*editor->mixDisplay);
    hover (editor->hotSpot);
    // Entering a control can post help text, and the drain delivers it before the picture is
    // taken.
    editor->drainEvents();

    // The buttons get their look state set directly on the inner juce::Button rather than through
    // mouse events.
    for (auto* button : { editor->showWaveButton, editor->gridButton, editor->snapButton })
        button->getButton().setState (juce::Button::buttonOver);

    write ("02-hover");

    for (auto* button : { editor->showWaveButton, editor->gridButton })
        button->getButton().setState (juce::Button::buttonDown);

    write ("03-pressed");

    // Every component that was hovered is left again, so no hover look carries over into the later
    // pictures.
    for (auto* c : std::initializer_list<juce::Component*> { editor->loopLengthMenu, editor->usedWaveMenu,
                                                             &unitValue, editor->mixDisplay, &editor->hotSpot })
        unhover (*c);

    for (auto* button : { editor->showWaveButton, editor->gridButton, editor->snapButton })
        button->getButton().setState (juce::Button::buttonNormal);

    // The drain delivers whatever the exits posted before the controls are changed.
    editor->drainEvents();

    // A toggle off, the switch at its ends, the knob at its ends.
    editor->snapButton->setToggleState (false);
    editor->waveSwitch.setIntValue (9);
    editor->speedUnit->setFloatValue (1.0f);
    editor->mixDisplay->setFloatValue (0.0f);
    write ("04-toggle-off-switch-9-knob-max");

    editor->waveSwitch.setIntValue (0);
    editor->speedUnit->setFloatValue (0.0f);
    editor->snapButton->setToggleState (true);

    // Disabled, as the enablement rules leave the Speed knob and Loop Length.
    editor->setParameterControlsEnabled (5, false);
    editor->setParameterControlsEnabled (0, false);
    write ("05-disabled");

    hover (unitValue);
    hover (*editor->loopLengthMenu);
    write ("06-disabled-hover");
    unhover (unitValue);
    unhover (*editor->loopLengthMenu);
    editor->setParameterControlsEnabled (5, true);
    editor->setParameterControlsEnabled (0, true);

    // A long help text part-way through its scrolling.
    editor->postString (StringId::info, helpSpeedType);
    editor->drainEvents();

    // The scrolling is advanced by the editor's timer, so calling it 120 times moves the text away
    // from its start.
    for (int i = 0; i < 120; ++i)
        editor->timerCallback();

    write ("07-info-scrolled");

    // MIDI learn: every learnable control tinted, one the target with its popup.
    editor->postAction (ActionId::midiLearnOn);
    editor->drainEvents();
    // The click makes the speed unit the learn target, and the drain delivers the events that
    // click posted.
    editor->speedUnit->learnClick();
    editor->drainEvents();
    // The engine reports controller 7 learned for parameter 5, the speed unit's index, so the
    // target shows the new controller in the picture.
    processor.dispatcher->post (MidiLearnEvent (MidiLearnId::learned, nullptr, 7, -1, 5, false), true);
    editor->drainEvents();
    write ("08-learn");
    editor->postAction (ActionId::midiLearnOff);
    editor->drainEvents();

    processor.dispatcher->post (StringEvent (StringId::errorBox,
                                             "Error\nCannot open this MIDI port. Please choose another MIDI port."), true);
    editor->drainEvents();
    write ("09-message-box");
    // Each dialog is hidden after its picture, so the next picture shows only the next dialog.
    editor->getMessageBox()->setVisible (false);

    auto& okCancel = *editor->getOkCancelDialog();
    okCancel.setTitle ("Overwrite snapshot");
    okCancel.setMessage ("A snapshot of this wave exists already. Replace it?");
    okCancel.setVisible (true);
    write ("10-ok-cancel");
    okCancel.setVisible (false);

    auto& textDialog = *editor->getTextDialog();
    textDialog.setTitle ("Name");
    textDialog.setMessage ("Enter a name for the program:");
    textDialog.setHint ("Up to 24 characters.");
    textDialog.getTextEditor().setText ("Left to Right", false);
    textDialog.setVisible (true);
    write ("11-text-dialog");
    textDialog.setVisible (false);

    editor->splash.setVisible (true);
    write ("12-about");

    // A failed write is reported by the asserts in writePng; this check confirms that the run
    // reached and wrote the last picture.
    EXPECT_TRUE (folder.getChildFile ("12-about.png").existsAsFile());
}
