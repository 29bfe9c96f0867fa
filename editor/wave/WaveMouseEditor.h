#pragma once

#include <juce_core/juce_core.h>

#include "editor/wave/WavePointer.h"

namespace zb
{

class WaveEditModel;

// One mouse event as the waveform view sees it, in the component's pixels:
// x across (the value axis), y down (the time axis).
struct WaveMouseInput
{
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
};

// Drawing with the mouse: a left click makes a smooth point (or takes the one
// under the pointer) and drags it; a right click, CTRL-click or double click
// makes a corner point or retypes the point under the pointer, smooth ->
// softer corner -> sharp corner -> gone. A dragged point stays inside the
// period, snaps to the grid unless SHIFT is held, and stops just before its
// neighbours; pushed on by more than dragSlack pixels it jumps past one and
// holds there for a few moves, so that a jump is a decision and not an
// accident. The pointer is hidden during the drag and put back onto the point
// at its end.
//
// Threads: message thread only.
class WaveMouseEditor
{
public:
    // Pixels the pointer may go beyond the period, and beyond a neighbour
    // before the point jumps past it.
    static constexpr int dragSlack = 10;
    // Moves ignored after a jump past the later neighbour, and after a jump
    // past the earlier one.
    static constexpr int laterPassHold = 4;
    static constexpr int earlierPassHold = 20;
    // A point is hit closer than this many whole pixels.
    static constexpr int hitDistance = 6;

    WaveMouseEditor (WaveEditModel& editModel, WavePointer& systemPointer);

    void mouseDown (const WaveMouseInput& event);
    void mouseDoubleClick (const WaveMouseInput& event);
    // Hover without a drag; a drag moves the point. Mouse moves and drags both.
    void mouseMove (const WaveMouseInput& event);
    void mouseUp (const WaveMouseInput& event);
    void mouseExit();

    // The used point of `wave` nearest to (t, v), closer than hitDistance;
    // the lower slot on equal distances. -1 when there is none.
    int hitTestPoint (int wave, int t, int v) const;

    // Makes a point of `type` at (t, v) in the first free slot of `wave` and
    // starts dragging it, or tells the user that the waveform is full.
    void createPoint (int wave, int t, int v, int type);

    // The info box's text while a point is dragged: "Position: 4096\nPan: 50L".
    juce::String pointInfoText() const;
    void postPointInfo();

    // "C" at the centre, "R"/"L" at the sides, else a whole percent and side.
    static juce::String panText (float pan);

    bool isDragging() const noexcept        { return dragging; }
    bool hasMoved() const noexcept          { return moved; }
    int getHoverIndex() const noexcept      { return hoverIndex; }
    int getEditWave() const noexcept        { return editWave; }
    float getDragXFraction() const noexcept { return dragXFraction; }
    float getDragY() const noexcept         { return dragY; }
    int getHoldTicks() const noexcept       { return holdTicks; }

    // The crosshair of the dragged point: the time and the value position.
    int crosshairTime() const noexcept;
    int crosshairValue() const noexcept;

private:
    void leftClick (const WaveMouseInput& event);
    void rightClick (const WaveMouseInput& event);
    void beginDrag (const WaveMouseInput& event);
    void drag (const WaveMouseInput& event);
    void hover (const WaveMouseInput& event);
    int draggedX (int t, bool shift);
    float draggedY (int v, bool shift) const;
    void putPointerOnPoint();

    WaveEditModel& model;
    WavePointer& pointer;

    bool prevPlainLeftClick = false;
    bool plainLeftClick = false;
    bool moved = false;
    bool dragging = false;
    float dragXFraction = 0.0f;
    float dragY = 0.0f;
    int editWave = 0;
    int hoverIndex = -1;
    int lastTimePx = 0;
    int lastValuePx = 0;
    int holdTicks = 0;
    WavePointer::Position screenOrigin;

    JUCE_DECLARE_NON_COPYABLE (WaveMouseEditor)
};

} // namespace zb
