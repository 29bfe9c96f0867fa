/*
 * Turns mouse events into point edits on the model's visible waveform. mouseDown sends a click to
 * leftClick or rightClick, which take an undo snapshot, hit-test the points, make or pick a point
 * and, when a drag starts, hide the pointer in beginDrag. mouseMove then calls either drag or
 * hover. drag works out the new x in draggedX (grid snap, or a stop at a neighbour) and the new y
 * in draggedY, and writes both through the model. mouseUp takes a second snapshot, shows the
 * pointer again and ends the drag. The painter reads hoverIndex, editWave, dragXFraction and dragY
 * to draw the markers and the crosshair.
 */
#include "editor/wave/WaveMouseEditor.h"

#include <cmath>

#include "editor/wave/WaveEditModel.h"
#include "engine/events/EventIds.h"
#include "engine/events/EventPoster.h"

namespace zb
{

namespace
{
    // The grid that a snapped point lands on: positions per period and
    // value steps.
    constexpr int timeSnapSteps = 64;
    // The triplet grid splits a period into 48 steps instead of 64, and the note grid splits the
    // value range into 24 steps instead of 20.
    constexpr int tripletTimeSnapSteps = 48;
    constexpr int valueSnapSteps = 20;
    constexpr int noteValueSnapSteps = 24;
}

WaveMouseEditor::WaveMouseEditor (WaveEditModel& editModel, WavePointer& systemPointer)
    : model (editModel), pointer (systemPointer)
{
}

//==============================================================================
int WaveMouseEditor::hitTestPoint (int wave, int t, int v) const
{
    const auto& geometry = model.getGeometry();
    const auto& block = model.points (wave);
    // best starts far above hitDistance, so the first slot in range always takes it, and the
    // strict < keeps the lower slot on a tie. The distance is truncated: dt = 4, dv = 4 gives sqrt
    // (32) = 5.66, which becomes 5 and is a hit.
    int best = 1000;
    int result = -1;

    for (int slot = 0; slot < WaveEditModel::numSlots; ++slot)
    {
        if (block.type[slot] <= 0)
            continue;

        const int dt = geometry.timeOf (block.x[slot]) - t;
        const int dv = geometry.valueOf (block.y[slot]) - v;
        const int distance = (int) std::sqrt ((float) (dt * dt + dv * dv));

        if (distance < hitDistance && distance < best)
        {
            best = distance;
            result = slot;
        }
    }

    return result;
}

void WaveMouseEditor::createPoint (int wave, int t, int v, int type)
{
    const auto& block = model.points (wave);
    int slot = 0;

    // A slot counts as free here only when its type is exactly 0.
    while (slot < WaveEditModel::numSlots && block.type[slot] != 0)
        ++slot;

    if (slot == WaveEditModel::numSlots)
    {
        model.getPoster().postStatus ("Unable to create new point. Maximum number of points has been reached. Only "
                                      + juce::String (WaveEditModel::numSlots) + " points per wave can be created.");
        return;
    }

    // Setting dragging here is what lets the caller's beginDrag go ahead. When the waveform is
    // full, dragging stays false and beginDrag does nothing.
    dragging = true;
    hoverIndex = slot;

    const auto& geometry = model.getGeometry();
    // Each value goes out as its own gesture. The type goes last, so the slot only turns used once
    // its position and value are in place.
    model.setPointX (wave, slot, geometry.xAt (t));
    model.setPointY (wave, slot, geometry.yAt (v));
    model.setPointType (wave, slot, type);
    model.requestRepaint();
}

//==============================================================================
void WaveMouseEditor::mouseDown (const WaveMouseInput& event)
{
    // The previous click's kind is kept so that mouseDoubleClick can check both clicks of the
    // pair.
    prevPlainLeftClick = plainLeftClick;

    // CTRL with the left button is treated exactly like the right button.
    if ((event.left && event.ctrl) || event.right)
    {
        plainLeftClick = false;
        rightClick (event);
    }
    else if (event.left)
    {
        plainLeftClick = true;
        leftClick (event);
    }
    else
    {
        plainLeftClick = false;
    }
}

void WaveMouseEditor::mouseDoubleClick (const WaveMouseInput& event)
{
    // Only two plain left clicks make a double click that retypes.
    if (prevPlainLeftClick && plainLeftClick)
        rightClick (event);
}

void WaveMouseEditor::leftClick (const WaveMouseInput& event)
{
    // A second button pressed during a drag is ignored.
    if (dragging)
        return;

    const int t = event.y;
    const int v = event.x;

    editWave = model.getVisibleWave();
    // The snapshot is taken before anything changes, so undo goes back to the state before the
    // click. A click that changes nothing adds no entry, because an equal snapshot is not
    // appended.
    model.pushUndoSnapshot (editWave);
    hoverIndex = hitTestPoint (editWave, t, v);

    if (hoverIndex < 0)
    {
        // Outside the period no point is made. beginDrag below then returns at once, because
        // dragging is still false.
        if (model.getGeometry().inPeriod (t))
            createPoint (editWave, t, v, 1);
    }
    else
    {
        // An existing point is taken as it is: the drag starts without writing any value.
        dragging = true;
        model.requestRepaint();
    }

    beginDrag (event);
}

void WaveMouseEditor::rightClick (const WaveMouseInput& event)
{
    if (dragging)
        return;

    const int t = event.y;
    const int v = event.x;

    editWave = model.getVisibleWave();
    hoverIndex = hitTestPoint (editWave, t, v);

    if (hoverIndex < 0)
    {
        if (model.getGeometry().inPeriod (t))
        {
            // Here the snapshot is only taken when a point will actually be made.
            model.pushUndoSnapshot (editWave);
            createPoint (editWave, t, v, 3);
            beginDrag (event);
        }

        return;
    }

    model.pushUndoSnapshot (editWave);

    // 1 -> 2 -> 3 -> 0: a sharp corner retyped once more is deleted.
    const int type = model.points (editWave).type[hoverIndex];
    // Example: type 3 becomes 0, which frees the slot and so deletes the point. Type 1 becomes 2.
    model.setPointType (editWave, hoverIndex, type >= WaveEditModel::maxType ? 0 : type + 1);
}

void WaveMouseEditor::beginDrag (const WaveMouseInput& event)
{
    if (! dragging)
        return;

    const auto screen = pointer.getPosition();
    // This is the component's origin on the screen. Later component coordinates are added to it to
    // move the hidden pointer.
    screenOrigin = { screen.x - event.x, screen.y - event.y };
    holdTicks = 0;
    pointer.hide();
    // The pixels at the start of the drag. With them the first move changes only the axis the
    // pointer actually moved along.
    lastTimePx = event.y;
    lastValuePx = event.x;
}

//==============================================================================
void WaveMouseEditor::mouseMove (const WaveMouseInput& event)
{
    if (dragging)
        drag (event);
    else
        hover (event);
}

void WaveMouseEditor::hover (const WaveMouseInput& event)
{
    const int previousWave = editWave;
    const int visible = model.getVisibleWave();
    editWave = visible;

    const int hit = hitTestPoint (visible, event.y, event.x);

    // The view is repainted only when the hovered point or the shown waveform has changed.
    if (hit == hoverIndex && previousWave == visible)
        return;

    hoverIndex = hit;
    model.requestRepaint();
}

void WaveMouseEditor::mouseExit()
{
    if (! dragging && hoverIndex != -1)
    {
        hoverIndex = -1;
        model.requestRepaint();
    }
}

void WaveMouseEditor::drag (const WaveMouseInput& event)
{
    const auto& geometry = model.getGeometry();

    // Keep the pointer within reach of the period: it is invisible, and
    // would otherwise wander off while the point sits at the border.
    const int t = juce::jlimit (geometry.timeMargin - dragSlack,
                                geometry.timeSize - geometry.timeMargin + dragSlack, event.y);
    // Along the value axis the pointer may go only one pixel past the margins.
    const int v = juce::jlimit (geometry.valueMargin - 1, geometry.valueSize - geometry.valueMargin + 1, event.x);

    // Only a clamped position moves the system pointer back to the edge.
    if (t != event.y || v != event.x)
        pointer.setPosition ({ screenOrigin.x + v, screenOrigin.y + t });

    // After a jump past a neighbour, draggedX sets holdTicks. With laterPassHold = 4, three moves
    // are dropped and the fourth puts the pointer onto the point's new place and is dropped as
    // well. The drag then goes on from there.
    if (holdTicks > 0)
    {
        if (holdTicks == 1)
            putPointerOnPoint();

        --holdTicks;
        return;
    }

    const auto& block = model.points (editWave);
    // x is worked out again only when the time pixel changed. Otherwise the stored x is kept and
    // nothing is sent.
    const int x = t == lastTimePx ? block.x[hoverIndex] : draggedX (t, event.shift);

    float y = block.y[hoverIndex];

    // y is only sent when the value pixel changed.
    if (v != lastValuePx)
    {
        y = draggedY (v, event.shift);
        model.setPointY (editWave, hoverIndex, y);
    }

    dragY = y;
    // x * 2^-13 is the fraction of the period that the crosshair and the info text use.
    dragXFraction = (float) x * WaveGeometry::positionScale;
    moved = true;
    // These are the event's own coordinates, not the clamped ones.
    lastTimePx = event.y;
    lastValuePx = event.x;
}

int WaveMouseEditor::draggedX (int t, bool shift)
{
    const auto& geometry = model.getGeometry();
    const auto& table = model.getTable();
    const auto& block = model.points (editWave);
    const int maxX = WaveEditModel::maxX;
    int x = 0;

    if (table.snapToGrid && ! shift)
    {
        const int steps = table.tripletGrid ? tripletTimeSnapSteps : timeSnapSteps;
        // Example with the default sizes: t = 195 gives 123 / 492 * 64 = 16, so x = 16 * 8192 / 64
        // = 2048. The cast truncates toward zero, so a pointer just before the period gives k = 0.
        const int k = (int) ((float) (t - geometry.timeMargin) / (float) geometry.periodLength() * (float) steps);
        x = (k * WaveGeometry::periodPositions) / steps;
        // At the far end k can reach 64, which gives 8192, and that is clamped to 8191. The
        // snapped path does not look at the neighbours, so a snapped point can share or pass a
        // neighbour's position.
        x = x < 0 ? 0 : std::min (x, maxX);
        model.setPointX (editWave, hoverIndex, x);
        return x;
    }

    // The nearest used points before and after the dragged one; points at
    // its own position are neither.
    const int current = block.x[hoverIndex];
    // Slot indices, -1 while no neighbour has been found on that side.
    int later = -1;
    int earlier = -1;

    for (int slot = 0; slot < WaveEditModel::numSlots; ++slot)
    {
        if (slot == hoverIndex || block.type[slot] <= 0)
            continue;

        const int distance = block.x[slot] - current;

        if (distance > 0 && (later < 0 || distance < block.x[later] - current))
            later = slot;
        else if (distance < 0 && (earlier < 0 || -distance < current - block.x[earlier]))
            earlier = slot;
    }

    // Example: a later neighbour at 4096 is drawn at t = 318. The point waits at 4095 until the
    // pointer goes past 328 (318 + dragSlack), then jumps to 4097. A neighbour at maxX is never
    // passed, because maxX + 1 lies outside the period.
    if (later >= 0 && t > geometry.timeOf (block.x[later]))
    {
        const int neighbour = block.x[later];

        if (t > geometry.timeOf (neighbour) + dragSlack && neighbour != maxX)
        {
            x = neighbour + 1;
            holdTicks = laterPassHold;
        }
        else
        {
            x = neighbour - 1;
        }
    }
    else if (earlier >= 0 && t < geometry.timeOf (block.x[earlier]))
    {
        // The same rule before the point, with the longer hold of earlierPassHold moves.
        const int neighbour = block.x[earlier];

        if (t < geometry.timeOf (neighbour) - dragSlack && neighbour != 0)
        {
            x = neighbour - 1;
            holdTicks = earlierPassHold;
        }
        else
        {
            x = neighbour + 1;
        }
    }
    else
    {
        // No neighbour is in the way, so the pointer's own position is used, clamped to 0..maxX.
        x = geometry.xAt (t);
        x = x < 0 ? 0 : std::min (x, maxX);

        // A pixel holds about 17 positions: the pointer on a neighbour's own
        // pixel could put the point on the neighbour's position, where it no
        // longer counts as a neighbour, and the point would slip past it
        // without stopping. It stays strictly between its neighbours instead.
        if (later >= 0)
            x = std::min (x, block.x[later] - 1);

        // The point is also kept at least one position after the earlier neighbour.
        if (earlier >= 0)
            x = std::max (x, block.x[earlier] + 1);
    }

    model.setPointX (editWave, hoverIndex, x);
    return x;
}

float WaveMouseEditor::draggedY (int v, bool shift) const
{
    const auto& table = model.getTable();
    const float y = model.getGeometry().yAt (v);

    // SHIFT skips every snap. The note grid wins over the plain grid even when snapToGrid is off.
    if (shift)
        return y;

    if (table.noteGrid)
        return (float) (int) (y * (float) noteValueSnapSteps) / (float) noteValueSnapSteps;

    if (table.snapToGrid)
        return (float) (int) (y * (float) valueSnapSteps) / (float) valueSnapSteps;

    return y;
}

void WaveMouseEditor::putPointerOnPoint()
{
    const auto& geometry = model.getGeometry();
    const auto& block = model.points (editWave);
    // The value pixel is the screen's x and the time pixel its y, matching the view's axes.
    pointer.setPosition ({ screenOrigin.x + geometry.valueOf (block.y[hoverIndex]),
                           screenOrigin.y + geometry.timeOf (block.x[hoverIndex]) });
}

void WaveMouseEditor::mouseUp (const WaveMouseInput&)
{
    if (! dragging)
        return;

    pointer.show();
    // The state after the drag becomes the newest snapshot.
    model.pushUndoSnapshot (editWave);
    putPointerOnPoint();
    // Once moved is cleared, later paints draw no crosshair and post no point info.
    moved = false;
    model.requestRepaint();
    model.getPoster().postString (StringId::infoEnd, {});
    dragging = false;
}

//==============================================================================
juce::String WaveMouseEditor::panText (float pan)
{
    // Values below 0.5 are right and above are left. 0.25 gives (int) 50 and so "50R", and 0.004
    // gives "R".
    if (pan == 0.5f)
        return "C";

    if (pan < 0.5f)
        return pan < 0.005f ? juce::String ("R") : juce::String ((int) (100.0f - 200.0f * pan)) + "R";

    return pan > 0.995f ? juce::String ("L") : juce::String ((int) (200.0f * pan - 100.0f)) + "L";
}

juce::String WaveMouseEditor::pointInfoText() const
{
    // The dragged y is mapped onto the pan range. With panLow 0 and panHigh 1, dragY 0.75 gives
    // 0.75, which shows as "50L".
    const float pan = model.getPanLow() + (model.getPanHigh() - model.getPanLow()) * dragY;
    // The fraction is x * 2^-13, so times 8192 it gives x back exactly.
    const int position = (int) (dragXFraction * (float) WaveGeometry::periodPositions);
    return "Position: " + juce::String (position) + "\nPan: " + panText (pan);
}

void WaveMouseEditor::postPointInfo()
{
    model.getPoster().postInfo (pointInfoText());
}

int WaveMouseEditor::crosshairTime() const noexcept
{
    const auto& geometry = model.getGeometry();
    // This is the same expression as markerTimeOf, so the crosshair crosses the marker's pixel.
    return (int) ((float) geometry.periodLength() * dragXFraction + (float) geometry.timeMargin + 0.01f);
}

int WaveMouseEditor::crosshairValue() const noexcept
{
    const auto& geometry = model.getGeometry();
    // This is the same expression as valueOf, so it matches the marker's value pixel.
    return (int) ((float) geometry.valueRange() * (1.0f - dragY) + (float) geometry.valueMargin);
}

} // namespace zb
