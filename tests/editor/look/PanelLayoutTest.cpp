#include <gtest/gtest.h>

#include "editor/look/PanelLayout.h"

using namespace zb;
using panel::Place;

// The background is drawn around these numbers and the editor places its
// controls from them: the frames must hold their controls, and controls must
// not cover one another, or the picture and the controls stop lining up.

TEST (PanelLayout, EveryControlLiesOnThePanel)
{
    const juce::Rectangle<int> editor (0, 0, panel::editorWidth, panel::editorHeight);
    for (const auto& entry : panel::controls)
        EXPECT_TRUE (editor.contains (entry.place.bounds())) << entry.name;
}

TEST (PanelLayout, SectionFramesHoldTheirControls)
{
    using namespace panel;
    const std::pair<Place, std::vector<Place>> sections[] =
    {
        { lfoFrame, { usedWaveMenu, showWaveButton, speedTypeMenu, loopLengthMenu, speedKnobUnit } },
        { midiFrame, { midiInMenu, midiInChannelMenu, midiInOctaveMenu, midiInNoteMenu } },
        { mixFrame, { mixDisplay } },
        { infoFrame, { infoBox } },
        { commandRail, [] { std::vector<Place> v { zoomButton };
                            for (int i = 0; i < numCommandButtons; ++i) v.push_back (commandButton (i));
                            return v; }() },
        { waveFrame, { waveControl, commandRail } },
    };

    for (const auto& [frame, members] : sections)
        for (const auto& member : members)
            EXPECT_TRUE (frame.bounds().contains (member.bounds()))
                << frame.bounds().toString() << " does not hold " << member.bounds().toString();

    // The fixed captions stay clear of every control.
    for (const auto& caption : { leftLabel, rightLabel, waveLabel })
        for (const auto& entry : controls)
            EXPECT_FALSE (caption.bounds().intersects (entry.place.bounds())) << entry.name;
}

TEST (PanelLayout, ControlsDoNotCoverOneAnother)
{
    // The overlaps the layout has: the wave switch's last column (which does
    // not react) under the waveform editor's edge, and the knob unit's empty
    // left edge over the last columns of the show-wave button (1 pixel) and
    // of the Speed Type and Loop Length menus (4 pixels, right of their arrows'
    // middle).
    const std::pair<const char*, const char*> allowed[] =
    {
        { "Visible Wave", "Wave Editor" }, { "Show Wave", "Speed" }, { "Speed Type", "Speed" }, { "Loop Length", "Speed" },
    };
    auto isAllowed = [&allowed] (const juce::String& a, const juce::String& b)
    {
        for (const auto& [x, y] : allowed)
            if ((a == x && b == y) || (a == y && b == x))
                return true;
        return false;
    };

    for (const auto& a : panel::controls)
    {
        for (const auto& b : panel::controls)
        {
            if (&a < &b && ! isAllowed (a.name, b.name))
            {
                EXPECT_FALSE (a.place.bounds().intersects (b.place.bounds())) << a.name << " and " << b.name;
            }
        }
    }
}

TEST (PanelLayout, CommandButtonsStandInOneColumnTopToBottom)
{
    for (int i = 1; i < panel::numCommandButtons; ++i)
    {
        EXPECT_EQ (panel::commandButton (i).x, 310);
        EXPECT_GE (panel::commandButton (i).y, panel::commandButton (i - 1).bottom()) << i;
    }

    // The knob unit's place is the asked-for place moved by (-9, -2).
    EXPECT_EQ (panel::speedKnobUnit.x, panel::speedKnobUnitAskedX - 9);
    EXPECT_EQ (panel::speedKnobUnit.y, panel::speedKnobUnitAskedY - 2);
}
