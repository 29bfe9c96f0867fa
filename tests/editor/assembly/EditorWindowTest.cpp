#include <gtest/gtest.h>

#include <cstdlib>

#include "AssembledEditor.h"
#include "editor/controls/ControlTestSupport.h"
#include "editor/look/ProductTexts.h"
#include "editor/overlays/MessageBoxW.h"
#include "editor/overlays/OkCancelDialog.h"

using namespace zb;
using namespace zb::test;

// Real windows on a real X server (the test command runs under xvfb-run):
// keyboard focus, keys and clicks as the window's peer delivers them.
namespace
{
    bool haveDisplay()
    {
        const char* display = std::getenv ("DISPLAY");
        return display != nullptr && *display != 0;
    }

    // Until the window is mapped and has the focus it asked for.
    void settle (int milliseconds = 60)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    juce::int64 now() { return juce::Time::currentTimeMillis(); }

    class EditorWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! haveDisplay())
                GTEST_SKIP() << "no X display";
        }

        // Opens the editor in a window of its own, as a host's window holds it.
        static juce::ComponentPeer& open (juce::Component& editor, int settleMilliseconds = 60)
        {
            editor.setTopLeftPosition (40, 40);
            editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
            editor.setVisible (true);
            settle (settleMilliseconds);
            return *editor.getPeer();
        }

        static void click (juce::ComponentPeer& peer, juce::Point<float> at)
        {
            const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
            const auto time = now();
            peer.handleMouseEvent (mouse, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, time);
            peer.handleMouseEvent (mouse, at, juce::ModifierKeys(), 1.0f, 0.0f, time + 30);
        }

        FakePointer pointer;
        TestProcessor processor;
    };
}

TEST_F (EditorWindowTest, AnAssembledEditorOpensShowsTheAboutTextAndClosesTwoHundredTimes)
{
    for (int i = 0; i < 200; ++i)
    {
        auto editor = std::make_unique<AssembledEditor> (processor);
        processor.primeEditor();
        open (*editor, i == 0 ? 60 : 1);
        ASSERT_NE (editor->getPeer(), nullptr) << i;

        if (i == 0)
        {
            // The editor's own timers bring the values and the about text.
            settle (150);
        }
        else
        {
            editor->timerCallback();
            editor->drainEvents();
        }

        ASSERT_EQ (editor->getInfoLabel()->getText(), aboutText) << i;
        ASSERT_NE (editor->mixDisplay->getLabel().getText(), "") << i;

        if (i == 0)
        {
            // Drawn where the info box stands: it differs from the bare panel.
            const auto box = editor->getInfoLabel()->getBounds();
            const auto shown = editor->createComponentSnapshot (box);
            const auto panel = juce::ImageCache::getFromMemory (images::backgroundImage, images::backgroundImageSize)
                                   .getClippedImage (box);
            EXPECT_FALSE (samePixels (onBlack (shown), onBlack (panel)));
        }

        editor.reset();
        ASSERT_EQ (processor.getParameterSink(), nullptr) << i;
        ASSERT_EQ (processor.dispatcher->getLinked(), nullptr) << i;
    }
}

TEST_F (EditorWindowTest, ClosingWithAPopupMenuOpenLeavesNothingBehind)
{
    auto editor = std::make_unique<AssembledEditor> (processor);
    open (*editor);

    editor->loopLengthMenu->showPopup();
    auto* popup = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (popup, nullptr);
    ASSERT_TRUE (popup->isOnDesktop());
    const juce::Component::SafePointer<juce::Component> window (popup);

    // The host closes the window while the menu is open: the menu goes
    // before the look it is drawn with, and nothing of it runs afterwards.
    editor.reset();
    settle();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (EditorWindowTest, TheMessageBoxTakesTheFocusAndReturnEscapeOrAClickCloseIt)
{
    AssembledEditor editor (processor);
    auto& peer = open (editor);
    auto& box = *editor.getMessageBox();

    const std::pair<const char*, std::function<void()>> ways[] = {
        { "return", [&] { peer.handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey)); } },
        { "escape", [&] { peer.handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)); } },
        { "click on the box", [&] { click (peer, { 250.0f, 330.0f }); } },
        { "click beside the box", [&] { click (peer, { 10.0f, 10.0f }); } },
    };

    for (const auto& [name, close] : ways)
    {
        SCOPED_TRACE (name);
        processor.dispatcher->post (StringEvent (StringId::errorBox,
                                                 "Error\nCannot open this MIDI port. Please choose another MIDI port."), true);
        editor.drainEvents();
        settle();

        ASSERT_TRUE (box.isVisible());
        EXPECT_TRUE (box.hasKeyboardFocus (false));

        // Other keys go nowhere while it shows.
        peer.handleKeyPress (juce::KeyPress ('x'));
        EXPECT_TRUE (box.isVisible());

        close();
        EXPECT_FALSE (box.isVisible());

        // The controls below take the mouse again.
        EXPECT_EQ (editor.getComponentAt (editor.speedUnit->getBounds().getCentre()), editor.speedUnit->getChildComponent (0))
            << "the knob of the unit";
    }

    editor.removeFromDesktop();
}

TEST_F (EditorWindowTest, TheTwoButtonDialogsKeysCancelIt)
{
    AssembledEditor editor (processor);
    auto& peer = open (editor);
    auto& dialog = *editor.getOkCancelDialog();

    for (auto key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
    {
        // As an opener would show it: visible, modal, with the focus.
        dialog.setVisible (true);
        dialog.enterModalState (true);
        settle();
        ASSERT_TRUE (dialog.hasKeyboardFocus (false));

        const int before = dialog.getResult();
        peer.handleKeyPress (juce::KeyPress ('y'));
        EXPECT_TRUE (dialog.isVisible());
        EXPECT_EQ (dialog.getResult(), before);

        peer.handleKeyPress (juce::KeyPress (key));
        EXPECT_FALSE (dialog.isVisible());
        EXPECT_FALSE (dialog.isCurrentlyModal());
        EXPECT_EQ (dialog.getResult(), OkCancelDialog::cancelResult);
    }

    // A click on Yes.
    dialog.setVisible (true);
    dialog.enterModalState (true);
    settle();
    click (peer, dialog.getYesButton().getBounds().getCentre().toFloat());
    EXPECT_EQ (dialog.getResult(), OkCancelDialog::okResult);
    EXPECT_FALSE (dialog.isVisible());

    editor.removeFromDesktop();
}
