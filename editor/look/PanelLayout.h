#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zb::panel
{

// Where everything sits on the product editor's 513 x 663 panel, in panel
// pixels (top-left corner, width, height). The product editor places its
// controls from these numbers and tools/imagegen draws the background's frames
// and fixed labels around the same numbers, so the two always line up.
// Menu and button sizes are those of their pictures (width x one frame).

struct Place
{
    int x, y, w, h;

    constexpr int right() const noexcept   { return x + w; }
    constexpr int bottom() const noexcept  { return y + h; }
    juce::Rectangle<int> bounds() const noexcept  { return { x, y, w, h }; }
    juce::Point<int> topLeft() const noexcept     { return { x, y }; }
};

constexpr int editorWidth = 513;
constexpr int editorHeight = 663;

//==============================================================================
// The controls, in the order the product editor creates them.

constexpr Place midiInMenu          { 366, 126, 84, 15 };   // "Midi In", wideMenuImage
constexpr Place midiInChannelMenu   { 450, 126, 35, 15 };   // "Midi In Channel", narrowMenuImage
constexpr Place midiInOctaveMenu    { 366, 143, 84, 15 };   // "Midi In Octave", wideMenuImage
constexpr Place midiInNoteMenu      { 450, 143, 35, 15 };   // "Midi In Note", narrowMenuImage
constexpr Place speedTypeMenu       { 366, 47, 84, 15 };    // "Speed Type", wideMenuImage
constexpr Place loopLengthMenu      { 366, 67, 84, 15 };    // "Loop Length", wideMenuImage
constexpr Place usedWaveMenu        { 366, 27, 60, 15 };    // "Used Wave", waveMenuImage
constexpr Place showWaveButton      { 430, 27, 17, 16 };    // show the used wave, showWaveButtonImage

// The Speed knob unit stands at (446, 26); the editor asks for (455, 28) and
// the unit's add operation moves it by (-9, -2).
constexpr Place speedKnobUnit       { 446, 26, 47, 57 };
constexpr int speedKnobUnitAskedX = 455;
constexpr int speedKnobUnitAskedY = 28;

// The parts of a knob unit, relative to the unit.
constexpr Place knobInUnit          { 6, 0, 36, 36 };
constexpr Place knobNameInUnit      { 0, 36, 47, 11 };
constexpr Place knobValueInUnit     { 0, 47, 47, 10 };

constexpr Place mixDisplay          { 373, 177, 40, 16 };   // "Mix" value display
constexpr Place waveSwitch          { 12, 10, 18, 164 };    // "Visible Wave", waveSwitchImage
constexpr Place waveControl         { 29, 12, 281, 636 };   // the waveform editor
constexpr Place zoomButton          { 310, 20, 18, 18 };    // "Oscilloscope Zoom", zoomButtonImage

// The waveform editor's command buttons, one column of 18 x 18 buttons.
enum CommandButton
{
    gridButton,
    snapButton,
    inputMeterButton,
    outputMeterButton,
    freezeButton,
    switchButton,
    narrowButton,
    widenButton,
    moveRightButton,
    moveLeftButton,
    moveEarlierButton,
    moveLaterButton,
    flatButton,
    sineButton,
    triangleButton,
    randomButton,
    undoButton,
    redoButton,
    takeSnapshotButton,
    recallSnapshotButton,
    numCommandButtons
};

constexpr int commandButtonX = 310;
constexpr int commandButtonSize = 18;

constexpr int commandButtonTop[numCommandButtons] =
{
    41, 62,                     // grid, snap
    92, 113, 134,               // input meter, output meter, freeze
    164,                        // switch left and right
    194, 215, 236, 257, 278, 299, // narrow, widen, right, left, earlier, later
    329, 350, 371, 392,         // flat, sine, triangle, random
    422, 443, 464, 485          // undo, redo, take and recall the snapshot
};

constexpr Place commandButton (int button) noexcept
{
    return { commandButtonX, commandButtonTop[button], commandButtonSize, commandButtonSize };
}

constexpr Place aboutOverlay        { 0, 0, 513, 663 };
constexpr Place logoClickArea       { 433, 616, 56, 32 };   // the maker's logo hot spot
constexpr Place infoBox             { 350, 433, 140, 176 };
constexpr Place webLabel            { 338, 617, 25, 14 };   // "Web:"
// "Check for updates": the link's width is fitted to its text after placing.
constexpr Place updateLink          { 334, 632, 20, 14 };

//==============================================================================
// Every control above as a table, for tools that draw or check the layout.

struct Entry
{
    const char* name;
    Place place;
};

constexpr Entry controls[] =
{
    { "Midi In", midiInMenu },
    { "Midi In Channel", midiInChannelMenu },
    { "Midi In Octave", midiInOctaveMenu },
    { "Midi In Note", midiInNoteMenu },
    { "Speed Type", speedTypeMenu },
    { "Loop Length", loopLengthMenu },
    { "Used Wave", usedWaveMenu },
    { "Show Wave", showWaveButton },
    { "Speed", speedKnobUnit },
    { "Mix", mixDisplay },
    { "Visible Wave", waveSwitch },
    { "Wave Editor", waveControl },
    { "Oscilloscope Zoom", zoomButton },
    { "Grid", commandButton (gridButton) },
    { "Snap", commandButton (snapButton) },
    { "Input Meter", commandButton (inputMeterButton) },
    { "Output Meter", commandButton (outputMeterButton) },
    { "Freeze", commandButton (freezeButton) },
    { "Switch", commandButton (switchButton) },
    { "Narrow", commandButton (narrowButton) },
    { "Widen", commandButton (widenButton) },
    { "Move Right", commandButton (moveRightButton) },
    { "Move Left", commandButton (moveLeftButton) },
    { "Move Earlier", commandButton (moveEarlierButton) },
    { "Move Later", commandButton (moveLaterButton) },
    { "Flat", commandButton (flatButton) },
    { "Sine", commandButton (sineButton) },
    { "Triangle", commandButton (triangleButton) },
    { "Random", commandButton (randomButton) },
    { "Undo", commandButton (undoButton) },
    { "Redo", commandButton (redoButton) },
    { "Take Snapshot", commandButton (takeSnapshotButton) },
    { "Recall Snapshot", commandButton (recallSnapshotButton) },
    { "Logo", logoClickArea },
    { "Info Box", infoBox },
    { "Web Label", webLabel },
    { "Update Link", updateLink },
};

//==============================================================================
// The background's own drawing: section frames and fixed labels, placed around
// the controls above.

constexpr Place waveFrame           { 27, 10, 303, 640 };   // waveform area and the button rail
constexpr Place commandRail         { 310, 12, 18, 636 };
constexpr Place leftLabel           { 36, 0, 60, 10 };      // "Left", over the fully-left edge
constexpr Place rightLabel          { 243, 0, 60, 10 };     // "Right", over the fully-right edge
constexpr Place waveLabel           { 13, 180, 14, 40 };    // "Wave", upright along the switch
constexpr Place lfoFrame            { 336, 12, 168, 78 };
constexpr Place midiFrame           { 336, 104, 168, 60 };
constexpr Place mixFrame            { 336, 170, 168, 30 };
constexpr Place brandArea           { 336, 214, 168, 200 }; // the product name
constexpr Place infoFrame           { 346, 429, 148, 184 };

} // namespace zb::panel
