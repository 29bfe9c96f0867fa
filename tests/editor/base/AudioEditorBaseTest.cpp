/*
 * Tests AudioEditorBase through RecordingEditor on a TestProcessor. Edits are checked as they pass
 * to the processor and the host and come back to the control on the next tick, and enable and
 * disable events are checked per parameter index. Other tests cover where the MIDI learn popup is
 * placed and when it shows, the order in which owned children and the look are destroyed, the
 * black top bar, and scrolling texts driven by the editor's timer. Some tests reset the fixture's
 * editor before building a subclass, so the first editor is destroyed before the next one is
 * built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "HostListener.h"
#include "RecordingEditor.h"
#include "support/TestProcessor.h"
#include "editor/base/LearnPopupPlacement.h"
#include "editor/controls/ScrollableText.h"
#include "editor/look/Layout.h"
#include "engine/events/IntEvent.h"
#include "engine/events/MidiLearnEvent.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class AudioEditorBaseTest : public ::testing::Test
    {
    protected:
        TestProcessor processor;
        std::unique_ptr<RecordingEditor> editor = std::make_unique<RecordingEditor> (processor);
    };
}

TEST_F (AudioEditorBaseTest, AnEditSetsTheProcessorTellsTheHostAndComesBackToTheControl)
{
    // HostListener records each begin, value and end call as a string; here "16" is
    // TestProcessor::mixIndex.
    HostListener host;
    processor.addListener (&host);

    std::vector<Arrival> log;
    RecordingControl control (*editor, TestProcessor::mixIndex, "mix", log);
    // Registration is what lets the editor hand this control its parameter's value on each tick.
    editor->registerControl (&control);

    control.beginParameterEdit();
    control.editParameter (0.3f);
    control.endParameterEdit();

    EXPECT_FLOAT_EQ (processor.getParameterValue (TestProcessor::mixIndex), 0.3f);
    EXPECT_EQ (host.calls, (std::vector<std::string> { "begin 16", "value 16 0.30", "end 16" }));

    // One tick brings the new value back, so the log holds exactly one arrival, with 0.3.
    editor->timerCallback();
    ASSERT_EQ (log.size(), 1u);
    EXPECT_FLOAT_EQ (log[0].value, 0.3f);

    // An index the processor does not have is ignored.
    editor->editParameter (5000, 0.5f);
    editor->beginParameterEdit (-1);
    editor->endParameterEdit (5000);
    // Indices past either end (5000 and -1) add no host calls, so the count stays at the three
    // from the real edit.
    EXPECT_EQ (host.calls.size(), 3u);

    processor.removeListener (&host);
}

TEST_F (AudioEditorBaseTest, EnableAndDisableEventsReachEveryControlOfTheParameter)
{
    std::vector<Arrival> log;
    RecordingControl a (*editor, TestProcessor::mixIndex, "a", log);
    RecordingControl b (*editor, TestProcessor::mixIndex, "b", log);
    RecordingControl other (*editor, TestProcessor::speedIndex, "other", log);

    for (auto* c : { &a, &b, &other })
        editor->registerControl (c);

    // Disabling is keyed by parameter index: both mix controls are disabled while the speed
    // control stays enabled.
    editor->postInt (IntId::parameterControlsDisabled, TestProcessor::mixIndex, 0);
    editor->drainEvents();

    EXPECT_FALSE (a.isEnabled());
    EXPECT_FALSE (b.isEnabled());
    EXPECT_TRUE (other.isEnabled());

    // The engine side posts too; an index without controls changes nothing.
    processor.postInt (IntId::parameterControlsEnabled, TestProcessor::mixIndex, 0);
    // Index 999 has no controls, so only the mix enable has an effect.
    processor.postInt (IntId::parameterControlsDisabled, 999, 0);
    editor->drainEvents();

    EXPECT_TRUE (a.isEnabled());
    EXPECT_TRUE (b.isEnabled());
    EXPECT_TRUE (other.isEnabled());
}

TEST (LearnPopupPlacement, StandsAboveTheControlCentredAndInsideTheEditor)
{
    struct Case
    {
        juce::Rectangle<int> source;
        juce::Point<int> group;
        bool inCellGroup;
        juce::Point<int> expected;
    };

    // Every case follows one rule for a 30 x 40 popup in a 513 x 663 editor: x = left + (width -
    // 30) / 2 and y = top - 40, with the group's position added only when inCellGroup is set, then
    // clamped to 0..483 and 0..623. For example, 500 + (13 - 30) / 2 = 492 is pulled back to 483,
    // and 900 - 40 = 860 comes down to 623.
    const Case cases[] = {
        { { 446, 100, 47, 57 }, { 0, 0 },    false, { 454, 60 } },   // centred: 446 + (47 - 30) / 2
        { { 100, 200, 20, 20 }, { 0, 0 },    false, { 95, 160 } },   // a popup wider than the control
        { { 100, 200, 21, 20 }, { 0, 0 },    false, { 96, 160 } },   // -9 / 2 truncates toward zero
        { { 100, 200, 20, 20 }, { 30, 50 },  true,  { 125, 210 } },  // inside a group: its position added
        { { 100, 200, 20, 20 }, { 30, 50 },  false, { 95, 160 } },   // not a group: the parent is ignored
        { { 446, 26, 47, 57 },  { 0, 0 },    false, { 454, 0 } },    // would stand at y = -14
        { { 500, 100, 13, 20 }, { 0, 0 },    false, { 483, 60 } },   // would leave on the right
        { { -20, 100, 10, 20 }, { 0, 0 },    false, { 0, 60 } },     // would leave on the left
        { { 40, 900, 10, 20 },  { 0, 0 },    false, { 30, 623 } },   // would leave at the bottom
    };

    for (const auto& c : cases)
    {
        const auto placed = LearnPopupPlacement::place (c.source, c.group, c.inCellGroup, 30, 40, 513, 663);
        EXPECT_EQ (placed.getPosition(), c.expected) << c.source.toString();
        EXPECT_EQ (placed.getWidth(), 30);
        EXPECT_EQ (placed.getHeight(), 40);
    }

    // A popup larger than the editor keeps its corner in view.
    EXPECT_EQ (LearnPopupPlacement::place ({ 50, 50, 10, 10 }, {}, false, 600, 40, 513, 663).getPosition(),
               juce::Point<int> (0, 10));
}

TEST_F (AudioEditorBaseTest, TheLearnPopupFollowsTheControlBeingLearnedAndHidesOnASecondClick)
{
    std::vector<Arrival> log;
    juce::Component popup;
    popup.setSize (30, 40);
    editor->setLearnPopup (&popup);
    // Handing the popup to the editor leaves it hidden until a learn request arrives.
    EXPECT_FALSE (popup.isVisible());

    juce::Component group;
    group.setComponentID ("cellgroup");
    group.setBounds (30, 50, 200, 200);
    editor->addAndMakeVisible (group);

    RecordingControl a (*editor, 1, "a", log);
    RecordingControl b (*editor, 2, "b", log);
    RecordingControl inGroup (*editor, 3, "g", log);
    a.setBounds (446, 100, 47, 57);
    b.setBounds (100, 200, 20, 20);
    inGroup.setBounds (10, 60, 20, 20);
    editor->addAndMakeVisible (a);
    editor->addAndMakeVisible (b);
    group.addAndMakeVisible (inGroup);

    auto learn = [this] (AudioControl* source, bool inCellGroup)
    {
        // The request carries the source control, which is what the editor uses to place the
        // popup.
        editor->getDispatcher()->post (MidiLearnEvent (MidiLearnId::learnControl, source, -1, -1, 1, inCellGroup), true);
        editor->drainEvents();
    };

    learn (&a, false);
    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (454, 60, 30, 40));
    EXPECT_EQ (editor->getLearnSource(), &a);

    learn (&b, false);
    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (popup.getPosition(), juce::Point<int> (95, 160));

    // A second request for the same source hides the popup and clears the learn source.
    learn (&b, false);
    EXPECT_FALSE (popup.isVisible());
    EXPECT_EQ (editor->getLearnSource(), nullptr);

    learn (&inGroup, inGroup.isInCellGroup());
    EXPECT_TRUE (inGroup.isInCellGroup());
    // The control at (10, 60) sits in a group at (30, 50): 10 + 30 - 5 = 35 across and 60 + 50 -
    // 40 = 70 down.
    EXPECT_EQ (popup.getPosition(), juce::Point<int> (35, 70));

    // Learn mode off hides it wherever it stands.
    editor->postAction (ActionId::midiLearnOff);
    editor->drainEvents();
    EXPECT_FALSE (popup.isVisible());
    EXPECT_EQ (editor->getLearnSource(), nullptr);

    // The children above are the test's own: take them out before the editor deletes its children.
    editor->removeAllChildren();
}

namespace
{
    // Children and a look that note when they go.
    struct NotingChild : juce::Component
    {
        // A juce::Component does not delete its children, so this one does it in its destructor;
        // that is how the menu goes with the background.
        NotingChild (std::string n, std::vector<std::string>& l) : name (std::move (n)), log (l) {}
        ~NotingChild() override
        {
            log.push_back (name);
            deleteAllChildren();
        }
        std::string name;
        std::vector<std::string>& log;
    };

    struct NotingLook : Layout
    {
        explicit NotingLook (std::vector<std::string>& l) : log (l) {}
        ~NotingLook() override { log.push_back ("look"); }
        std::vector<std::string>& log;
    };

    class OwningEditor : public RecordingEditor
    {
    public:
        OwningEditor (AudioProcessorBase& p, std::vector<std::string>& log) : RecordingEditor (p)
        {
            // The editor's look is replaced before any child uses it, so the menu draws with a
            // NotingLook.
            editorLayout = std::make_unique<NotingLook> (log);

            auto* background = own (std::make_unique<NotingChild> ("background", log));
            addAndMakeVisible (background);

            // The background's own, not the editor's.
            auto* menu = new NotingChild ("menu", log);
            menu->setLookAndFeel (editorLayout.get());
            background->addAndMakeVisible (menu);

            addOverlay (own (std::make_unique<NotingChild> ("dialog", log)));
            auto* popup = own (std::make_unique<NotingChild> ("popup", log));
            setLearnPopup (popup);
            // After completeEditor the timer runs at tickMilliseconds and the learn display is
            // hidden, as the test checks.
            completeEditor();
        }
    };
}

TEST_F (AudioEditorBaseTest, TheEditorDeletesItsChildrenLastAddedFirstThenTheLook)
{
    std::vector<std::string> log;
    editor.reset();
    editor = std::make_unique<OwningEditor> (processor, log);

    EXPECT_TRUE (editor->isTimerRunning());
    EXPECT_EQ (editor->getTimerInterval(), AudioEditorBase::tickMilliseconds);
    EXPECT_FALSE (editor->getMidiLearnDisplay()->isVisible());

    // The background's children go with it, the menu before its look.
    editor.reset();
    // The popup and the dialog, owned last, go first, and the menu goes inside the background's
    // destructor; the look goes after all of them, so the menu never outlives the look it draws
    // with.
    EXPECT_EQ (log, (std::vector<std::string> { "popup", "dialog", "background", "menu", "look" }));
}

TEST_F (AudioEditorBaseTest, WhatTheEditorOwnsGoesFromTheTopDownAndWhatItDoesNotOwnStays)
{
    // Unlike NotingChild, it leaves its children alone.
    struct Noting : juce::Component
    {
        Noting (std::string n, std::vector<std::string>& l) : name (std::move (n)), log (l) {}
        ~Noting() override { log.push_back (name); }
        std::string name;
        std::vector<std::string>& log;
    };

    std::vector<std::string> log;
    juce::Component notOwned;

    // own returns the raw pointer, so an object the editor owns can still be given any parent.
    auto* background = editor->own (std::make_unique<Noting> ("background", log));
    editor->addAndMakeVisible (background);

    for (const char* name : { "first control", "second control" })
        background->addAndMakeVisible (editor->own (std::make_unique<Noting> (name, log)));

    background->addAndMakeVisible (notOwned);
    editor->addOverlay (editor->own (std::make_unique<Noting> ("overlay", log)));
    // Owned but never added to the window, it goes last, after the owned children in the window.
    editor->own (std::make_unique<Noting> ("never shown", log));

    // The overlay above everything, the controls before the background that
    // carries them, then what never was in the window.
    editor.reset();
    EXPECT_EQ (log, (std::vector<std::string> { "overlay", "second control", "first control", "background",
                                                "never shown" }));
    // The component the editor does not own is not deleted; it is only detached when the
    // background that held it goes.
    EXPECT_EQ (notOwned.getParentComponent(), nullptr);
}

TEST_F (AudioEditorBaseTest, ATopBarMovesOverlaysDownAndIsPaintedBlack)
{
    struct BarEditor : RecordingEditor
    {
        // The bar height is set in the constructor, before any overlay is added.
        explicit BarEditor (AudioProcessorBase& p) : RecordingEditor (p) { topBarHeight = 20; }
    };

    editor.reset();
    editor = std::make_unique<BarEditor> (processor);

    juce::Component overlay;
    overlay.setBounds (10, 30, 50, 50);
    editor->addOverlay (&overlay);
    // The overlay's y of 30 moves down by the bar's 20 to 50, and addOverlay leaves it hidden.
    EXPECT_EQ (overlay.getPosition(), juce::Point<int> (10, 50));
    EXPECT_FALSE (overlay.isVisible());
    // The overlay is a local, so it is taken out before the editor goes.
    editor->removeChildComponent (&overlay);

    juce::Image image (juce::Image::ARGB, 513, 663, true);
    {
        juce::Graphics g (image);
        // Only the editor's own paint runs: rows 0 to 19 come out opaque black, and row 20 down is
        // left transparent.
        editor->paint (g);
    }

    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (5, 19), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (5, 20).getAlpha(), 0);
}

TEST_F (AudioEditorBaseTest, AScrollingTextThatGoesBeforeItsEditorIsNoLongerAdvanced)
{
    // Made in the place of one that went: it must scroll at the pace of a
    // text that never shared its address, not be advanced for both.
    const juce::String longText = "A single line far wider than the box it scrolls through.";
    // emplace builds each new value in the optional's own storage, so the second text takes the
    // address of the one that went.
    std::optional<ScrollableText> text;
    text.emplace (*editor, longText, true);
    text.reset();
    text.emplace (*editor, longText, true);

    ScrollableText reference (*editor, longText, true);

    for (auto* t : { &*text, &reference })
        t->setBounds (0, 0, 40, 14);

    // A 40-pixel box is narrower than the line, so the reference text must scroll.
    ASSERT_TRUE (reference.needsScrolling());

    for (int tick = 0; tick < 120; ++tick)
        editor->timerCallback();

    EXPECT_NE (reference.getDrawOffset(), 0);
    // Equal offsets show the rebuilt text was advanced once per tick, as the reference was, and
    // not twice.
    EXPECT_EQ (text->getDrawOffset(), reference.getDrawOffset());

    text.reset();
    // A tick after the text is gone must not touch it.
    editor->timerCallback();
}
