/*
 * Checks the product editor's finished layout against fixed numbers: the editor's size, each
 * background child's bounds and stacking order, the order of the overlays, the items of each
 * parameter menu including the MIDI input devices, the actions the waveform command buttons post
 * with and without SHIFT, and the update link's address and look. The layout table's order is the
 * background's child order, and the command-button test relies on it by index.
 */
#include <gtest/gtest.h>

#include "ProductEditorFixture.h"
#include "editor/controls/Button.h"
#include "editor/controls/ButtonControl.h"
#include "editor/controls/ButtonWithParameterControl.h"
#include "editor/controls/HorizontalSwitch.h"
#include "editor/controls/InfoLabel.h"
#include "editor/controls/KnobUnit.h"
#include "editor/controls/Label.h"
#include "editor/controls/ParamDisplay.h"
#include "editor/look/Font.h"
#include "editor/overlays/ImagePanel.h"
#include "editor/overlays/MessageBoxW.h"
#include "editor/overlays/OkCancelDialog.h"
#include "editor/overlays/Splash.h"
#include "editor/overlays/SplashClickArea.h"
#include "editor/overlays/TextDialog.h"
#include "editor/wave/WaveControl.h"
#include "editor/base/MouseEvents.h"

using namespace zb;
using namespace zb::test;

namespace
{
    using AudioEditorLayoutTest = ProductEditorFixture;

    // One expected child: a description for failure messages and its bounds in the background's
    // coordinates.
    struct Placed
    {
        const char* what;
        int x, y, w, h;
    };

    // Every control on the background, in the order the editor makes them
    // (later ones lie above earlier ones), as the window shows them.
    const Placed goldenLayout[] =
    {
        { "info box (made by the base first, placed last)", 350, 433, 140, 176 },
        { "Midi In", 366, 126, 84, 15 },
        { "Midi In Channel", 450, 126, 35, 15 },
        { "Midi In Octave", 366, 143, 84, 15 },
        { "Midi In Note", 450, 143, 35, 15 },
        { "Speed Type", 366, 47, 84, 15 },
        { "Loop Length", 366, 67, 84, 15 },
        { "Used Wave", 366, 27, 60, 15 },
        { "show current wave", 430, 27, 17, 16 },
        { "Speed knob unit, asked for at (455, 28)", 446, 26, 47, 57 },
        { "Mix", 373, 177, 40, 16 },
        { "Visible Wave switch", 12, 10, 18, 164 },
        { "waveform editor", 29, 12, 281, 636 },
        { "Oscilloscope Zoom", 310, 20, 18, 18 },
        { "grid", 310, 41, 18, 18 },
        { "snap", 310, 62, 18, 18 },
        { "input meter", 310, 92, 18, 18 },
        { "output meter", 310, 113, 18, 18 },
        { "freeze", 310, 134, 18, 18 },
        { "switch channels", 310, 164, 18, 18 },
        { "narrow", 310, 194, 18, 18 },
        { "widen", 310, 215, 18, 18 },
        { "move right", 310, 236, 18, 18 },
        { "move left", 310, 257, 18, 18 },
        { "move earlier", 310, 278, 18, 18 },
        { "move later", 310, 299, 18, 18 },
        { "flat", 310, 329, 18, 18 },
        { "sine", 310, 350, 18, 18 },
        { "triangle", 310, 371, 18, 18 },
        { "random", 310, 392, 18, 18 },
        { "undo", 310, 422, 18, 18 },
        { "redo", 310, 443, 18, 18 },
        { "take snapshot", 310, 464, 18, 18 },
        { "recall snapshot", 310, 485, 18, 18 },
        { "logo hot spot", 433, 616, 56, 32 },
        { "Web:", 338, 617, 25, 14 },
        // "Check for updates" in the embedded DejaVu Sans at 11.4 px, plus
        // the 6 pixels JUCE's changeWidthToFitText adds.
        { "Check for updates", 334, 632, 96, 14 },
    };
}

TEST_F (AudioEditorLayoutTest, EveryControlStandsInItsPlaceInTableOrder)
{
    EXPECT_EQ (editor->getWidth(), 513);
    EXPECT_EQ (editor->getHeight(), 663);

    auto* background = editor->getBackground();
    // The count must match first, because the loop below indexes the table by child index and
    // would otherwise read past its end.
    ASSERT_EQ (background->getNumChildComponents(), (int) std::size (goldenLayout));

    for (int i = 0; i < background->getNumChildComponents(); ++i)
    {
        const auto& expected = goldenLayout[i];
        const auto* child = background->getChildComponent (i);
        // Bounds are compared by index, so a control made in a different order fails here even if
        // every rectangle exists somewhere.
        EXPECT_EQ (child->getBounds(), juce::Rectangle<int> (expected.x, expected.y, expected.w, expected.h))
            << "child " << i << ": " << expected.what;
        EXPECT_TRUE (child->isVisible()) << expected.what;
    }
}

TEST_F (AudioEditorLayoutTest, TheBackgroundComesFirstThenTheAboutOverlayThenTheBasesOverlays)
{
    // There are six children: the background at the bottom, then the about overlay and the four
    // overlays, all of them hidden until needed.
    ASSERT_EQ (editor->getNumChildComponents(), 6);
    EXPECT_EQ (editor->getChildComponent (0), editor->getBackground());
    EXPECT_EQ (editor->getChildComponent (1), &editor->getAboutOverlay());
    EXPECT_EQ (editor->getChildComponent (2), editor->getTextDialog());
    EXPECT_EQ (editor->getChildComponent (3), editor->getOkCancelDialog());
    EXPECT_EQ (editor->getChildComponent (4), editor->getMessageBox());
    EXPECT_EQ (editor->getChildComponent (5), editor->getMidiLearnDisplay());

    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE (editor->getChildComponent (i)->isVisible()) << "overlay " << i;

    // The about overlay covers the whole 513 by 663 editor.
    EXPECT_EQ (editor->getAboutOverlay().getBounds(), juce::Rectangle<int> (0, 0, 513, 663));
    EXPECT_TRUE (editor->isTimerRunning());
}

TEST_F (AudioEditorLayoutTest, EachMenuHasOneItemPerStepOfItsParameter)
{
    // Every parameter shown as a menu; each menu must list exactly its port's step count.
    const int menus[] = { midiIn, midiInChannel, midiInOctave, midiInNote, speedType, loopLength, usedWave };

    for (int index : menus)
    {
        auto& m = menu (index);
        // steps is the number of values the processor's port can take, so the menu needs one item
        // per value.
        const int steps = processor.portAt (index)->steps;
        ASSERT_EQ (m.getNumItems(), steps) << processor.portAt (index)->name;

        // Separators take no id: item k always has the id k + 1.
        for (int k = 0; k < steps; ++k)
            EXPECT_EQ (m.getItemId (k), k + 1) << processor.portAt (index)->name << " item " << k;
    }
}

TEST_F (AudioEditorLayoutTest, MenusNameTheStepsTheEngineGivesThem)
{
    // Steps whose meaning the engine defines: the text a user reads must be it.
    const struct { int index; int step; const char* text; } cases[] =
    {
        { midiIn, 0, "In From Host" },
        { midiInChannel, 0, "All" },
        { midiInChannel, 1, "1" },
        { midiInChannel, 16, "16" },
        { midiInOctave, 0, "All Notes" },
        { midiInOctave, 1, "Octave -2" },
        { midiInOctave, 11, "Octave 8" },
        { midiInNote, 0, "C" },
        { midiInNote, 8, "G#" },
        { midiInNote, 11, "B" },
        { speedType, 0, "Beat Synced" },
        { speedType, 2, "Beat 1-Shot" },
        { speedType, 3, "Fixed Synced" },
        { speedType, 5, "Fixed 1-Shot" },
        { speedType, 6, "Note" },
        { loopLength, 0, "1/128" },
        { loopLength, 5, "1/8d (3/16)" },
        { loopLength, 11, "1,5 Bars (6/4)" },
        { loopLength, 12, "2 Bars (8/4)" },
        { loopLength, 17, "32 Bars" },
        { usedWave, 0, "Wave 1" },
        { usedWave, 9, "Wave 10" },
    };

    // getItemText takes the item index, which equals the step because no separators are counted,
    // as the id check above shows.
    for (const auto& c : cases)
        EXPECT_EQ (menu (c.index).getItemText (c.step), juce::String (c.text))
            << processor.portAt (c.index)->name << " step " << c.step;
}

TEST_F (AudioEditorLayoutTest, TheMidiInMenuListsTheProcessorsOwnDevices)
{
    // Device names come from the processor's own MIDI ports object, so the expected items follow
    // whatever devices are present.
    const auto names = processor.getMidiPortsProcessor()->inputDeviceNames();
    auto& m = menu (midiIn);
    // One item per device plus the leading In From Host item; with no devices that is a single
    // item.
    ASSERT_EQ (m.getNumItems(), names.size() + 1);
    EXPECT_EQ (m.getItemText (0), "In From Host");

    // Device i is item i + 1, in the order the processor lists the devices.
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ (m.getItemText (i + 1), names[i]);
}

namespace
{
    // A menu's entries as a user reads them; "-" for a separator.
    juce::StringArray entries (juce::ComboBox& box)
    {
        juce::StringArray out;

        // Walks the root menu's items in order, separators included, and writes each as text=id so
        // that both the name and the id are compared.
        for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
            out.add (it.getItem().isSeparator ? juce::String ("-")
                                              : it.getItem().text + "=" + juce::String (it.getItem().itemID));

        return out;
    }
}

TEST (AudioEditorMidiInItems, TheHostAloneWithoutDevicesThenASeparatorBeforeThem)
{
    // With no devices there is no separator. Duplicate names such as Keys each get their own item
    // and the next id, here 2, 3 and 4.
    const struct { juce::StringArray devices; juce::StringArray expected; } cases[] =
    {
        { {}, { "In From Host=1" } },
        { { "Midi Through Port-0" }, { "In From Host=1", "-", "Midi Through Port-0=2" } },
        { { "Keys", "Pads", "Keys" }, { "In From Host=1", "-", "Keys=2", "Pads=3", "Keys=4" } },
    };

    for (const auto& c : cases)
    {
        juce::ComboBox box;
        // addMidiInItems is static, so a bare ComboBox receives the items without an editor.
        AudioEditor::addMidiInItems (box, c.devices);
        EXPECT_EQ (entries (box), c.expected) << c.devices.joinIntoString (", ");
    }
}

TEST_F (AudioEditorLayoutTest, CommandButtonsPostTheirWaveformCommands)
{
    // Each button's action and, where it has one, its SHIFT action.
    const struct { const char* what; int action; int shiftAction; } golden[] =
    {
        { "grid", 16, 16 },
        { "snap", 19, 19 },
        { "input meter", 80, 80 },
        { "output meter", 82, 82 },
        { "freeze", 77, 77 },
        { "switch channels", 22, 22 },
        { "narrow", 25, 26 },
        { "widen", 27, 28 },
        { "move right", 29, 31 },
        { "move left", 33, 34 },
        { "move earlier", 39, 40 },
        { "move later", 41, 42 },
        { "flat", 45, 45 },
        { "sine", 47, 47 },
        { "triangle", 51, 51 },
        { "random", 52, 52 },
        { "undo", 60, 60 },
        { "redo", 61, 61 },
        { "take snapshot", 62, 62 },
        { "recall snapshot", 64, 64 },
    };

    for (const auto& g : golden)
    {
        // Listens for every expected action id on the editor's dispatcher. The SHIFT id is added
        // only where it differs, so no id is registered twice.
        recorder.listen (*editor->getDispatcher(), EventType::action, g.action);

        if (g.shiftAction != g.action)
            recorder.listen (*editor->getDispatcher(), EventType::action, g.shiftAction);
    }

    // Index 14 is grid in the layout table: the 20 command buttons follow Oscilloscope Zoom in the
    // same order as golden, ending at recall snapshot, index 33.
    constexpr int firstCommandButton = 14;   // in the background's children, as laid out above

    for (int i = 0; i < (int) std::size (golden); ++i)
    {
        // The dynamic_cast makes a wrong index fail on nullptr rather than on an unrelated
        // component.
        auto* button = dynamic_cast<ButtonControl*> (editor->getBackground()->getChildComponent (firstCommandButton + i));
        ASSERT_NE (button, nullptr) << golden[i].what;

        for (const bool shift : { false, true })
        {
            // Each button is released once plain and once with SHIFT; for narrow that must post 25
            // and then 26.
            const auto mods = shift ? juce::ModifierKeys::shiftModifier : 0;
            juce::Component& face = button->getButton();
            const auto release = mouseEventFor (face, { 5.0f, 5.0f }, mods);
            // The release is built on the button's face and handed straight to the control's
            // mouseUp, without a press first.
            button->mouseUp (release);
            drainEvents();

            // Only the first posted event is compared against the expected action.
            const auto posted = recorder.take();
            ASSERT_FALSE (posted.empty()) << golden[i].what;
            EXPECT_EQ (posted.front(), actionEvent (shift ? golden[i].shiftAction : golden[i].action))
                << golden[i].what << (shift ? " with SHIFT" : "");
        }
    }
}

TEST_F (AudioEditorLayoutTest, TheUpdateLinkOpensTheVersionsUpdatePageOverHttps)
{
    // updatePageUrl is static and is built without an editor; the domain is only required to be
    // non-empty.
    const auto url = AudioEditor::updatePageUrl();
    EXPECT_EQ (url.getScheme(), "https");
    EXPECT_TRUE (url.getDomain().isNotEmpty());
    EXPECT_EQ (url.getSubPath(), "web_app.py");
    EXPECT_EQ (url.getParameterNames(), juce::StringArray ({ "page_name", "product", "version" }));
    // The query carries the page name, product and version in that order, as both the parameter
    // lists and the full text show.
    EXPECT_EQ (url.getParameterValues(), juce::StringArray ({ "update", "tolvane", "2.0.1" }));
    EXPECT_TRUE (url.toString (true).endsWith ("/web_app.py?page_name=update&product=tolvane&version=2.0.1"))
        << url.toString (true);

    auto& link = editor->getUpdateLink();
    EXPECT_EQ (link.getButtonText(), "Check for updates");
    // As texts: JUCE's URL comparison hands its empty post data to memcmp.
    EXPECT_EQ (link.getURL().toString (true), url.toString (true));
    // The link and the Web: label share the same grey text colour.
    EXPECT_EQ (link.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xff878787));
    // The link lies on the background, where the layout table holds it as the last entry.
    EXPECT_EQ (link.getParentComponent(), editor->getBackground());

    auto& web = editor->getWebLabel();
    EXPECT_EQ (web.getText(), "Web:");
    // The Web: label's height is Font::heightFor applied to Font::labelSize.
    EXPECT_FLOAT_EQ (web.getFont().getHeight(), Font::heightFor (Font::labelSize));
    EXPECT_EQ (web.findColour (juce::Label::textColourId), juce::Colour (0xff878787));
}
