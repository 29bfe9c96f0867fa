#include <gtest/gtest.h>

#include "editor/controls/HelpTexts.h"
#include "editor/controls/ValueFormatters.h"
#include "editor/look/Font.h"
#include "editor/look/PanelLayout.h"
#include "editor/look/ProductTexts.h"

using namespace zb;

// The editor's texts are drawn in the embedded typeface, whose widths differ
// from the fonts the panel was first laid out for: every fixed text must fit
// the box it is drawn in, or it would be cut or ellipsised.

namespace
{
    // As JUCE's fitted text measures a line: it is drawn unsqueezed only while
    // its width is strictly less than the room.
    float widthOf (const juce::String& text, int sizeType, int styleFlags = juce::Font::plain)
    {
        return Font::make (sizeType, styleFlags).getStringWidthFloat (text);
    }

    // A menu's text is its combo box's label: bounds (1, 1, w - 4, h - 2) with
    // JUCE's label border of 5 pixels left and right.
    float menuTextRoom (const panel::Place& menu)
    {
        return (float) (menu.w - 4 - 10);
    }

    juce::StringArray numbered (const juce::String& prefix, int first, int last)
    {
        juce::StringArray items;
        for (int n = first; n <= last; ++n)
            items.add (prefix + juce::String (n));
        return items;
    }

    struct MenuCase
    {
        const char* name;
        panel::Place box;
        juce::StringArray items;
    };
}

TEST (TextFit, EveryMenuItemFitsItsMenuBox)
{
    const MenuCase menus[] =
    {
        { "Midi In", panel::midiInMenu, { "In From Host" } },
        { "Midi In Channel", panel::midiInChannelMenu, [] { auto a = numbered ("", 1, 16); a.insert (0, "All"); return a; }() },
        { "Midi In Octave", panel::midiInOctaveMenu, [] { auto a = numbered ("Octave ", -2, 8); a.insert (0, "All Notes"); return a; }() },
        { "Midi In Note", panel::midiInNoteMenu, { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" } },
        { "Speed Type", panel::speedTypeMenu, { "Beat Synced", "Beat Retrig.", "Beat 1-Shot", "Fixed Synced",
                                                "Fixed Retrig.", "Fixed 1-Shot", "Note" } },
        { "Loop Length", panel::loopLengthMenu, { "1/128", "1/64", "1/32", "1/16", "1/8", "1/8d (3/16)", "1/4",
                                                  "1/4d (3/8)", "1/2", "3/4", "1 Bar (4/4)", "1,5 Bars (6/4)",
                                                  "2 Bars (8/4)", "3 Bars (12/4)", "4 Bars", "8 Bars", "16 Bars",
                                                  "32 Bars" } },
        { "Used Wave", panel::usedWaveMenu, numbered ("Wave ", 1, 10) },
    };

    for (const auto& menu : menus)
        for (const auto& item : menu.items)
            EXPECT_LT (widthOf (item, Font::labelSize), menuTextRoom (menu.box)) << menu.name << ": " << item;
}

TEST (TextFit, KnobAndDisplayTextsFitTheirLabels)
{
    using namespace panel;
    EXPECT_LT (widthOf ("Speed", Font::labelSize), (float) knobNameInUnit.w);

    // Every text the Speed value can show, across the whole range.
    for (int i = 0; i <= 1000; ++i)
    {
        const auto text = speedText ((float) i / 1000.0f);
        ASSERT_LT (widthOf (text, Font::valueSize), (float) knobValueInUnit.w) << text;
    }

    EXPECT_LT (widthOf (percentText (1.0f), Font::labelSize), (float) mixDisplay.w);
}

TEST (TextFit, WebLabelAndUpdateLinkFitBesideTheLogo)
{
    using namespace panel;
    EXPECT_LT (widthOf ("Web:", Font::labelSize), (float) webLabel.w);

    // The link's width is fitted to its text (JUCE adds 6 pixels); it must end
    // before the logo's hot spot so that the two never overlap.
    const auto linkRight = updateLink.x + Font::make (Font::labelSize, juce::Font::underlined).getStringWidth ("Check for updates") + 6;
    EXPECT_LE (linkRight, logoClickArea.x);
}

TEST (TextFit, EveryWordOfTheInfoTextsFitsTheInfoBox)
{
    // The info box wraps at blanks: a single word wider than the box would be cut.
    const juce::String texts[] =
    {
        aboutText, helpShowCurrentWave, helpSpeedType, helpMix, midiInHelp(), helpMidiInChannel, helpMidiInNote,
        helpFreeze, helpGrid, helpSnap, helpFlatWave, helpSineWave, helpTriangleWave, helpRandomWave, helpUndo,
        helpRedo, helpTakeSnapshot, helpRecallSnapshot,
        "Click for additional information.", "Remove MIDI assignment.",
        "Click to scale displayed size of waveform.\n\nClick and move mouse up/down to zoom channel volume.\n\n"
        "CTRL-click to set the oscilloscope's default zooming.",
        "Narrow pan modulation.\n\nSHIFT-click for more precise adjustments.",
        "Move down in time.\n\nSHIFT-click for more precise adjustments.",
        "Show/hide output volume of left and right channel.",
    };

    for (const auto& text : texts)
    {
        juce::StringArray words;
        words.addTokens (text, " \n", {});
        for (const auto& word : words)
            EXPECT_LT (widthOf (word, Font::textSize), (float) panel::infoBox.w) << word;
    }
}

TEST (TextFit, MidiLearnDisplayShowsAnyControllerNumber)
{
    // The learn display's label is 30 x 14 in the label font.
    for (const auto* text : { "Off", "127" })
        EXPECT_LT (widthOf (text, Font::labelSize), 30.0f) << text;
}
