/*
 * Tests a menu control that wraps a framed combo box for a stepped parameter. The fixture fills
 * the menu with three items, registers the control and records learn events. Choosing item k sends
 * (k - 1) / n to the editor, while an echo from the processor selects an item without sending
 * anything. The four-frame image picks its frame from hover and from the enablement of the menu or
 * its parent. Learn mode disables every menu, and leaving it re-enables only those menus that were
 * enabled before.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/base/MouseEvents.h"
#include "editor/base/RecordingEditor.h"
#include "editor/controls/Menu.h"
#include "editor/controls/MenuControl.h"
#include "editor/look/Layout.h"
#include "editor/look/Palette.h"
#include "resources/EditorImages.h"
#include "support/EventRecorder.h"
#include "support/TestProcessor.h"

using namespace zb;
using namespace zb::test;

namespace
{
    // The three items below map to the values 0, 1/3 and 2/3.
    constexpr int midiIn = 8;   // 3 steps

    class MenuControlTest : public ::testing::Test
    {
    protected:
        MenuControlTest()
        {
            // The layout is set as look and feel before the items are added; the destructor clears
            // it before the editor that owns the layout is destroyed.
            menu().setLookAndFeel (&editor->getLayout());
            for (auto* item : { "None", "Port A", "Port B" })
                menu().addItem (item);

            editor->registerControl (&control);
            recorder.listen (*editor->getDispatcher(), EventType::midiLearn, MidiLearnId::learnControl);
        }

        ~MenuControlTest() override { menu().setLookAndFeel (nullptr); }

        Menu& menu() { return *control.getMenu(); }

        // With a synchronous notification the change handler runs before choose returns, so the
        // edit is already recorded when it is checked.
        void choose (int id) { menu().setSelectedId (id, juce::sendNotificationSync); }

        void post (int actionId)
        {
            // A posted action only queues; draining delivers it, so the menus have settled before
            // the checks.
            editor->postAction (actionId);
            editor->drainEvents();
        }

        TestProcessor processor;
        std::unique_ptr<RecordingEditor> editor = std::make_unique<RecordingEditor> (processor);
        MenuControl control { *editor, midiIn, images::wideMenuImage, images::wideMenuImageSize, 4, "Midi In" };
        EventRecorder recorder;
    };
}

TEST_F (MenuControlTest, TakesTheMenusSizeAndNumbersItemsFromOne)
{
    EXPECT_TRUE (control.isMenuControl());
    // The wide menu image is 84 x 60 with four frames, so the control is 84 x 60 / 4 = 84 x 15.
    EXPECT_EQ (control.getLocalBounds(), juce::Rectangle<int> (0, 0, 84, 15));
    EXPECT_EQ (menu().getBounds(), control.getLocalBounds());
    EXPECT_EQ (menu().getName(), "Menu");
    // Item ids start at 1, so the item at index 2 has id 3.
    EXPECT_EQ (menu().getItemId (2), 3);
}

TEST_F (MenuControlTest, ItemKOfNSendsKMinusOneOverN)
{
    for (int k : { 1, 2, 3 })
        choose (k);

    // Item 1 sends 0, item 2 sends 1/3 and item 3 sends 2/3; the last choice leaves the port at
    // step 2.
    EXPECT_EQ (editor->editedValues, (std::vector<float> { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f }));
    EXPECT_EQ (processor.portAt (midiIn)->stepIndex(), 2);
}

TEST_F (MenuControlTest, TheEchoSelectsWithoutSendingAndNothingChosenSendsNothing)
{
    processor.setParameterValue (midiIn, 0.5f, false);
    // A processor-side change reaches the menu only on the editor's timer tick, which selects id 2
    // without recording any edit.
    editor->timerCallback();

    EXPECT_EQ (menu().getSelectedId(), 2);
    EXPECT_TRUE (editor->edits.empty());

    // Choosing id 0 clears the selection and sends nothing.
    choose (0);
    EXPECT_EQ (menu().getSelectedId(), 0);
    EXPECT_TRUE (editor->edits.empty());
}

TEST_F (MenuControlTest, FramesFollowHoverAndEnablement)
{
    auto& m = menu();
    const auto enter = mouseEventFor (m, {});
    // Offsets step by the 15-pixel frame: 0 normal, 15 hover, 30 disabled, 45 disabled under the
    // pointer.
    EXPECT_EQ (m.getFrameOffset(), 0);

    m.mouseEnter (enter);
    EXPECT_EQ (m.getFrameOffset(), 15);

    m.setEnabled (false);
    EXPECT_EQ (m.getFrameOffset(), 45);
    m.mouseExit (enter);
    EXPECT_EQ (m.getFrameOffset(), 30);

    // Disabled through its parent, too.
    m.setEnabled (true);
    control.setEnabled (false);
    EXPECT_EQ (m.getFrameOffset(), 30);
    control.setEnabled (true);
    EXPECT_EQ (m.getFrameOffset(), 0);

    // A two-frame menu has no disabled look.
    Menu wave (images::waveMenuImage, images::waveMenuImageSize, 2);
    wave.setEnabled (false);
    wave.mouseEnter (mouseEventFor (wave, {}));
    EXPECT_EQ (wave.getFrameOffset(), 15);
}

TEST_F (MenuControlTest, TheTextIsGreyWhenTheMenuOrItsParentIsDisabled)
{
    auto textColour = [this] { return menu().findColour (juce::ComboBox::textColourId); };

    menu().setEnabled (false);
    EXPECT_EQ (textColour(), disabledLabelColour);
    menu().setEnabled (true);
    EXPECT_EQ (textColour(), labelColour);

    control.setEnabled (false);
    EXPECT_EQ (textColour(), disabledLabelColour);
    control.setEnabled (true);
    EXPECT_EQ (textColour(), labelColour);
}

TEST_F (MenuControlTest, LearnModeDisablesTheMenuAndGivesBackWhatItHad)
{
    // A second control, at parameter 9, is disabled before learn mode starts, so learn-off must
    // leave it disabled.
    MenuControl ruledOut (*editor, 9, images::narrowMenuImage, images::narrowMenuImageSize, 4, {});
    ruledOut.getMenu()->setEnabled (false);   // by the editor's own rules

    post (ActionId::midiLearnOn);
    EXPECT_FALSE (menu().isEnabled());
    EXPECT_EQ (menu().getFrameOffset(), 30);

    // A click is only the learn click.
    control.mouseDown (mouseEventFor (menu(), {}));
    editor->drainEvents();
    EXPECT_EQ (recorder.take().size(), 1u);
    EXPECT_TRUE (control.isCurrentLearnTarget());

    post (ActionId::midiLearnOff);
    EXPECT_TRUE (menu().isEnabled());
    EXPECT_EQ (menu().getFrameOffset(), 0);
    EXPECT_FALSE (ruledOut.getMenu()->isEnabled());
}

TEST_F (MenuControlTest, AMenuWhoseControlIsDisabledComesBackWithItsControl)
{
    // Disabling through the registry before learn mode must not leave the menu disabled once both
    // learn mode and the registry enable it again.
    editor->setParameterControlsEnabled (midiIn, false);
    post (ActionId::midiLearnOn);
    post (ActionId::midiLearnOff);
    editor->setParameterControlsEnabled (midiIn, true);

    EXPECT_TRUE (menu().isEnabled());
}
