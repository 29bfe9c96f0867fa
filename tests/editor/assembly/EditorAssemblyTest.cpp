/*
 * Checks that an AssembledEditor built over a TestProcessor comes out with the expected size,
 * child order, control placement and registration, and that one tick brings the parameter values
 * and the about text. Values reach the controls only after primeEditor, then timerCallback, then
 * drainEvents for anything posted as text, so the tests call them in that order. The FakePointer
 * and TestProcessor are declared before the editor, so C++ member order builds them first and
 * destroys them after it.
 */
#include <gtest/gtest.h>

#include "AssembledEditor.h"
#include "editor/controls/ControlTestSupport.h"
#include "editor/look/Font.h"
#include "editor/look/Layout.h"
#include "editor/look/Palette.h"
#include "editor/look/ProductTexts.h"
#include "editor/overlays/MessageBoxW.h"
#include "editor/overlays/MidiLearnDisplay.h"
#include "editor/overlays/OkCancelDialog.h"
#include "editor/overlays/TextDialog.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class EditorAssemblyTest : public ::testing::Test
    {
    protected:
        FakePointer pointer;
        TestProcessor processor;
        // Held in a unique_ptr so a test can destroy the editor part-way through and then look at
        // what the processor still points to.
        std::unique_ptr<AssembledEditor> editor = std::make_unique<AssembledEditor> (processor);
    };
}

TEST_F (EditorAssemblyTest, TheBackgroundComesFirstAndTheHiddenOverlaysLast)
{
    EXPECT_EQ (editor->getWidth(), 513);
    EXPECT_EQ (editor->getHeight(), 663);

    const int n = editor->getNumChildComponents();
    // The exact count fixes the layout: the background at 0, the splash at 1 and the four overlays
    // as the last four, which with n = 6 are indices 2 to 5.
    ASSERT_EQ (n, 6);
    EXPECT_EQ (editor->getChildComponent (0), editor->getBackground());
    EXPECT_TRUE (editor->getBackground()->isVisible());
    EXPECT_EQ (editor->getBackground()->getBounds(), juce::Rectangle<int> (0, 0, 513, 663));
    EXPECT_EQ (editor->getChildComponent (1), &editor->splash);

    const juce::Component* overlays[] = { editor->getTextDialog(), editor->getOkCancelDialog(),
                                          editor->getMessageBox(), editor->getMidiLearnDisplay() };

    for (int i = 0; i < 4; ++i)
    {
        // n - 4 + i maps i = 0..3 onto the last four children; JUCE paints later children in
        // front, so the MIDI learn display is the topmost overlay.
        EXPECT_EQ (editor->getChildComponent (n - 4 + i), overlays[i]);
        EXPECT_FALSE (overlays[i]->isVisible());
    }

    EXPECT_NE (dynamic_cast<MidiLearnDisplay*> (editor->getMidiLearnDisplay()), nullptr);
    // The info label is a child of the background rather than of the editor, so it is painted and
    // moved with the background.
    EXPECT_EQ (editor->getInfoLabel()->getParentComponent(), editor->getBackground());
    EXPECT_TRUE (editor->isTimerRunning());
}

TEST_F (EditorAssemblyTest, TheAddOperationsPlaceAndRegister)
{
    // True when the control appears in the list the editor keeps for that parameter index.
    auto registered = [this] (int index, const juce::Component* control)
    {
        const auto& list = editor->getControls (index);
        return std::find (list.begin(), list.end(), control) != list.end();
    };

    // The unit is asked for at the knob's place and stands 9 left and 2 up.
    EXPECT_EQ (editor->speedUnit->getBounds(), juce::Rectangle<int> (446, 26, 47, 57));
    EXPECT_TRUE (registered (5, editor->speedUnit));

    EXPECT_EQ (editor->mixDisplay->getBounds(), juce::Rectangle<int> (373, 177, 40, 16));
    // The label fills the display from its origin, so the display's bounds alone decide where the
    // value text is drawn.
    EXPECT_EQ (editor->mixDisplay->getLabel().getBounds(), juce::Rectangle<int> (0, 0, 40, 16));
    EXPECT_FLOAT_EQ (editor->mixDisplay->getLabel().getFont().getHeight(), Font::heightFor (Font::labelSize));
    EXPECT_EQ (editor->mixDisplay->getLabel().getJustificationType(), juce::Justification::bottomLeft);
    EXPECT_EQ (editor->mixDisplay->getTextColour(), valueColour);
    EXPECT_EQ (editor->mixDisplay->getHoverTextColour(), hoverColour);
    EXPECT_TRUE (editor->mixDisplay->isLearnable());
    EXPECT_TRUE (editor->mixDisplay->isDropTarget());
    EXPECT_TRUE (registered (16, editor->mixDisplay));

    EXPECT_EQ (editor->zoomButton->getBounds(), juce::Rectangle<int> (310, 20, 18, 18));
    EXPECT_TRUE (registered (14, editor->zoomButton));

    EXPECT_EQ (editor->gridButton->getBounds(), juce::Rectangle<int> (310, 41, 18, 18));
    EXPECT_EQ (editor->showWaveButton->getBounds(), juce::Rectangle<int> (430, 27, 17, 16));
    EXPECT_EQ (editor->loopLengthMenu->getParentComponent()->getBounds(), juce::Rectangle<int> (366, 67, 84, 15));
    EXPECT_EQ (&editor->loopLengthMenu->getLookAndFeel(), &editor->getLayout());

    for (auto* control : std::initializer_list<juce::Component*> { editor->speedUnit, editor->mixDisplay,
                                                                   editor->zoomButton, editor->gridButton })
        EXPECT_EQ (control->getParentComponent(), editor->getBackground());
}

TEST_F (EditorAssemblyTest, AMenuShowsNoTextUntilItsFirstValueAndThatValueEditsNothing)
{
    auto* menu = editor->loopLengthMenu;
    // Before any value arrives the menu already has id 1 selected, yet it shows no text.
    EXPECT_EQ ((int) menu->getSelectedIdAsValue().getValue(), 1);
    EXPECT_EQ (menu->getText(), "");
    EXPECT_EQ (menu->getNumItems(), 18);

    // The value is normalised over the 18 items: 2/18 of 18 is 2, the third entry, which has id 3
    // and reads "1/32".
    processor.setParameterValue (0, 2.0f / 18.0f, false);
    processor.primeEditor();
    editor->timerCallback();
    EXPECT_EQ (menu->getText(), "1/32");
    EXPECT_EQ (menu->getSelectedId(), 3);
    // Setting the menu from the processor's value is not recorded as an edit, so nothing is sent
    // back to the processor.
    EXPECT_TRUE (editor->edits.empty());
}

TEST_F (EditorAssemblyTest, TheFirstTickBringsTheValuesAndTheAboutText)
{
    auto& info = *editor->getInfoLabel();
    EXPECT_EQ (info.getBounds(), juce::Rectangle<int> (350, 433, 140, 176));
    // Before the first tick the info box holds a single space, not an empty string.
    EXPECT_EQ (info.getText(), " ");
    EXPECT_EQ (editor->mixDisplay->getLabel().getText(), "");

    // The value 0.75 on parameter 16 is expected to read "75%" in the mix display after one tick.
    processor.setParameterValue (16, 0.75f, false);
    processor.primeEditor();
    editor->timerCallback();
    // The drain delivers whatever the tick posted before the labels are read.
    editor->drainEvents();

    EXPECT_EQ (info.getText(), aboutText);
    EXPECT_EQ (editor->mixDisplay->getLabel().getText(), "75%");

    // It stays until another text replaces it. Posted as info, it saved the
    // blank before it: leaving the first control with a help text blanks the box.
    editor->timerCallback();
    // A second tick neither posts the about text again nor clears it.
    editor->drainEvents();
    EXPECT_EQ (info.getText(), aboutText);

    editor->postString (StringId::info, helpMix);
    editor->drainEvents();
    editor->postString (StringId::infoEnd, {});
    editor->drainEvents();
    EXPECT_EQ (info.getText(), " ");
}

TEST_F (EditorAssemblyTest, AShownDialogLiesAboveEveryControl)
{
    editor->setVisible (true);
    processor.dispatcher->post (StringEvent (StringId::errorBox, "Error\nGone."), true);
    editor->drainEvents();

    const auto centre = editor->speedUnit->getBounds().getCentre();
    // getComponentAt returns the frontmost child at the point, so the message box answers for the
    // knob's centre instead of the speed unit.
    EXPECT_EQ (editor->getComponentAt (centre), editor->getMessageBox());
}

TEST_F (EditorAssemblyTest, ClosingAnEditorDetachesItFromTheProcessor)
{
    // Building the editor hands the processor the editor's parameter sink.
    ASSERT_EQ (processor.getParameterSink(), &editor->getParameterSink());
    editor.reset();
    // Destroying the editor must clear both the sink and the dispatcher link, or the processor
    // would keep pointers to a deleted editor.
    EXPECT_EQ (processor.getParameterSink(), nullptr);
    EXPECT_EQ (processor.dispatcher->getLinked(), nullptr);
}
