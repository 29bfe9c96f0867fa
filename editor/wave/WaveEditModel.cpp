/*
 * Keeps the ten waveforms' points in the WavePointTable in step with the host parameters, and
 * carries out every waveform command. Host values come in through the point parameter handlers,
 * which find their waveform and slot in a lookup built by the constructor. Edits go out through
 * setPointX, setPointY and setPointType, which write the table first and then send a begin, edit
 * and end gesture to the sink. Commands run in a busy frame that takes undo snapshots and opens a
 * short echo guard. Scope traces are resized to the view's period.
 */
#include "editor/wave/WaveEditModel.h"

#include <algorithm>

#include "editor/wave/WaveEditSink.h"
#include "engine/events/EventIds.h"
#include "engine/events/EventPoster.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/scope/OscilloscopeData.h"

namespace zb
{

namespace
{
    // The buttons' SHIFT variants step finely.
    constexpr float panFactor = 1.05f;
    constexpr float finePanFactor = 1.006f;
    // Time steps are counted in x positions, and moveInTime wraps the moved points around the
    // period.
    constexpr int timeStep = 512;
    constexpr int fineTimeStep = 32;

    // A single preset point: x is its position, y its value from 0 to 1, and type its kind. Type 0
    // marks an unused slot, as clearPoints and randomizePoints treat it.
    struct ShapePoint
    {
        int x;
        float y;
        int type;
    };

    // The ready-made shapes: the wave is cleared, then its first slots get
    // these points. Positions in thirds and quarters come from the last
    // position, as they always have.
    struct Shape
    {
        int id;
        int count;
        ShapePoint points[4];
    };

    // half and quarter divide exactly in int, while the other derived positions go through float
    // and are truncated.
    constexpr int last = WaveGeometry::maxX;
    constexpr int half = last / 2;
    constexpr int quarter = last / 4;
    constexpr int threeQuarters = (int) ((float) last * 0.75f);
    constexpr int beforeMiddle = (int) ((float) last * 0.45f);
    constexpr int afterMiddle = (int) ((float) last * 0.55f);

    // Only the first count entries of points are read, so shapeFlatCentre, with a count of 0, only
    // clears the wave.
    constexpr Shape shapes[] = {
        { ActionId::shapeFlatRight,           1, { { 0, 0.0f, 3 } } },
        { ActionId::shapeFlatCentre,          0, {} },
        { ActionId::shapeFlatLeft,            1, { { 0, 1.0f, 3 } } },
        { ActionId::shapeSine,                4, { { 0, 0.5f, 3 }, { 2048, 1.0f, 1 }, { 4096, 0.5f, 3 }, { 6144, 0.0f, 1 } } },
        { ActionId::shapeSawDown,             2, { { 0, 1.0f, 3 }, { last, 0.0f, 3 } } },
        { ActionId::shapeSquare,              4, { { 0, 1.0f, 3 }, { 4096, 1.0f, 3 }, { 4097, 0.0f, 3 }, { last, 0.0f, 3 } } },
        { ActionId::shapePulse,               4, { { 0, 1.0f, 3 }, { 819, 1.0f, 3 }, { 820, 0.0f, 3 }, { last, 0.0f, 3 } } },
        { ActionId::shapeTriangle,            2, { { 2048, 1.0f, 3 }, { 6144, 0.0f, 3 } } },
        { ActionId::shapeSawUp,               2, { { 0, 0.0f, 3 }, { last, 1.0f, 3 } } },
        { ActionId::shapeRiseWithBend,        4, { { 0, 0.0f, 3 }, { last, 0.75f, 3 }, { half, 0.5f, 3 }, { threeQuarters, 0.7f, 1 } } },
        { ActionId::shapeBentRise,            3, { { 0, 0.0f, 3 }, { last, 1.0f, 3 }, { quarter, 0.75f, 1 } } },
        { ActionId::shapeSmoothedStep,        4, { { 0, 0.0f, 3 }, { last, 1.0f, 3 }, { beforeMiddle, 0.0f, 2 }, { afterMiddle, 1.0f, 2 } } },
        { ActionId::shapeFlatCentreTwoPoints, 2, { { 0, 0.5f, 3 }, { last, 0.5f, 3 } } },
    };

    // A linear scan of the shape table that returns nullptr for any id that is not a shape;
    // handleAction uses this as its last test.
    const Shape* findShape (int id) noexcept
    {
        for (const auto& shape : shapes)
            if (shape.id == id)
                return &shape;

        return nullptr;
    }
}

WaveEditModel::WaveEditModel (WavePointTable& pointTable, WaveEditSink& editSink, EventPoster& eventPoster,
                              float low, float high, Scopes scopeData)
    : table (pointTable), sink (editSink), poster (eventPoster), panLow (low), panHigh (high), scopes (scopeData),
      clock ([] { return juce::Time::getMillisecondCounter(); }),
      random ([generator = WaveRandom::seededFromTime()]() mutable { return generator.next(); })
{
    // Seeds the range with a real index rather than a sentinel, then widens it over every x, y and
    // type index of every slot.
    int first = table.xParameter[0][0];
    int last = first;

    for (int wave = 0; wave < numWaves; ++wave)
    {
        for (int slot = 0; slot < numSlots; ++slot)
        {
            for (int index : { table.xParameter[wave][slot], table.yParameter[wave][slot], table.typeParameter[wave][slot] })
            {
                first = std::min (first, index);
                last = std::max (last, index);
            }
        }
    }

    firstPointIndex = first;
    // This makes a dense table from index to point. Example: indices 100 to 399 give 300 entries,
    // and index 250 sits at offset 150.
    pointByIndex.resize ((size_t) (last - first + 1));

    // In the order the values were always looked up in, so that the first
    // match wins should two values ever share an index.
    for (int wave = 0; wave < numWaves; ++wave)
    {
        for (int slot = 0; slot < numSlots; ++slot)
        {
            const std::pair<int, Field> fields[] = { { table.xParameter[wave][slot], fieldX },
                                                     { table.yParameter[wave][slot], fieldY },
                                                     { table.typeParameter[wave][slot], fieldType } };

            for (const auto& [index, field] : fields)
            {
                auto& entry = pointByIndex[(size_t) (index - first)];

                // Entries that no point claims keep their negative wave, which the value handlers
                // read as "not a point".
                if (entry.wave < 0)
                    entry = { wave, slot, field };
            }
        }
    }

    attachScopes();
}

void WaveEditModel::attachScopes()
{
    if (scopes.inputLeft == nullptr)
        return;

    // sameWidth is taken before the loop below changes any width, and a trace that is missing
    // counts as matching.
    const int period = geometry.periodLength();
    const OscilloscopeData* const traces[] = { scopes.inputLeft, scopes.inputRight, scopes.outputLeft, scopes.outputRight };
    const bool sameWidth = std::all_of (std::begin (traces), std::end (traces),
                                        [period] (auto* scope) { return scope == nullptr || scope->getWidth() == period; });

    // A held picture lines up with the waveform only at the width it was
    // gathered at, and setWidth clears it: rather than a frozen empty view,
    // the scope runs again and the freeze button is not told 78.
    if (table.scopeFrozen && ! sameWidth)
    {
        table.scopeFrozen = false;

        if (scopes.feed != nullptr)
            scopes.feed->unfreezeScope();
    }

    for (auto* scope : { scopes.inputLeft, scopes.inputRight, scopes.outputLeft, scopes.outputRight })
        if (scope != nullptr)
            scope->setWidth (period);

    // A notice sent to a window that closed before taking it would hold the
    // feed back for good.
    if (scopes.feed != nullptr)
        scopes.feed->scopeNoticeTaken();
}

void WaveEditModel::announceViewFlags()
{
    // Posts the id paired with each flag that is set; flags that are clear post nothing.
    const std::pair<bool, int> flags[] = { { table.noteGrid, ActionId::noteGridState },
                                           { table.snapToGrid, ActionId::snapStateOff },
                                           { table.showInputScope, ActionId::inputScopeStateOff },
                                           { table.showOutputScope, ActionId::outputScopeStateOff },
                                           { table.showLeftScope, ActionId::leftScopeState },
                                           { table.showRightScope, ActionId::rightScopeState },
                                           { table.scopeFrozen, ActionId::freezeStateOff } };

    for (const auto& [isSet, id] : flags)
        if (isSet)
            poster.postAction (id);
}

//==============================================================================
void WaveEditModel::setPointX (int wave, int slot, int x)
{
    jassert (juce::isPositiveAndBelow (wave, numWaves) && juce::isPositiveAndBelow (slot, numSlots));
    // The table is written before the gesture. When the host sends the same value back, the
    // handler finds it equal to the table and returns early.
    table.waves[wave].x[slot] = x;

    const int index = table.xParameter[wave][slot];
    sink.beginParameterEdit (index);
    // Positions go to the host multiplied by positionScale, while y goes out unscaled.
    sink.editParameter (index, (float) x * WaveGeometry::positionScale);
    sink.endParameterEdit (index);
}

void WaveEditModel::setPointY (int wave, int slot, float y)
{
    jassert (juce::isPositiveAndBelow (wave, numWaves) && juce::isPositiveAndBelow (slot, numSlots));
    table.waves[wave].y[slot] = y;

    const int index = table.yParameter[wave][slot];
    sink.beginParameterEdit (index);
    sink.editParameter (index, y);
    sink.endParameterEdit (index);
}

void WaveEditModel::setPointType (int wave, int slot, int type)
{
    jassert (juce::isPositiveAndBelow (wave, numWaves) && juce::isPositiveAndBelow (slot, numSlots));
    table.waves[wave].type[slot] = type;

    const int index = table.typeParameter[wave][slot];
    sink.beginParameterEdit (index);
    // Types go out in quarters: for example, type 3 is sent as 0.75.
    sink.editParameter (index, (float) type * 0.25f);
    sink.endParameterEdit (index);
}

//==============================================================================
WaveEditModel::PointRef WaveEditModel::findPoint (int index) const noexcept
{
    // Any index outside the lookup returns a default PointRef, whose negative wave means "not a
    // point".
    const int offset = index - firstPointIndex;

    if (! juce::isPositiveAndBelow (offset, (int) pointByIndex.size()))
        return {};

    return pointByIndex[(size_t) offset];
}

// Refuses a host value only while the guard is open, within echoGuardMilliseconds of the last
// command, and only for the waveform that command edited. The first call after the window closes
// the guard until the next command reopens it.
bool WaveEditModel::refusesEcho (int wave)
{
    if (! guardOpen)
        return false;

    // An unsigned difference, so that the window survives the counter's wrap
    // every 49.7 days.
    if ((juce::uint32) (clock() - lastEditTime) >= echoGuardMilliseconds)
    {
        // Example after the counter wraps: lastEditTime 4294967200 and a clock of 10 give a gap of
        // 106 milliseconds.
        guardOpen = false;
        return false;
    }

    return wave == lastEditWave;
}

void WaveEditModel::pointIntParameterChanged (int index, int value)
{
    const auto point = findPoint (index);

    // Any index without a point takes this path, not only the Visible Wave index.
    if (point.wave < 0)
    {
        // "Visible Wave"; a step outside the ten waveforms shows the nearest.
        const int wave = juce::jlimit (0, numWaves - 1, value);

        // Example with ten waveforms: a value of 12 shows waveform 9, and -1 shows waveform 0. If
        // the wave is unchanged, the repaint is skipped.
        if (wave != visibleWave)
        {
            visibleWave = wave;
            requestRepaint();
        }

        return;
    }

    auto& block = table.waves[point.wave];

    if (point.field == fieldX)
    {
        // Only values above maxX are clamped, and the equality test below compares the clamped
        // value.
        value = std::min (value, maxX);

        if (value == block.x[point.slot])
            return;

        // A refused value is overwritten: the table's own value is sent to the host again, which
        // takes back the host's change.
        if (refusesEcho (point.wave))
        {
            setPointX (point.wave, point.slot, block.x[point.slot]);
            return;
        }

        block.x[point.slot] = value;
    }
    else if (point.field == fieldType)
    {
        if (value == block.type[point.slot])
            return;

        if (refusesEcho (point.wave))
        {
            setPointType (point.wave, point.slot, block.type[point.slot]);
            return;
        }

        block.type[point.slot] = value;
    }
    else
    {
        return; // a y value is never stepped
    }

    // Waveforms that are not on screen change silently; only the visible one repaints.
    if (point.wave == visibleWave)
        requestRepaint();
}

void WaveEditModel::pointFloatParameterChanged (int index, float value)
{
    const auto point = findPoint (index);

    // Only y values arrive as floats, so any other index given here is ignored.
    if (point.wave < 0 || point.field != fieldY)
        return;

    auto& block = table.waves[point.wave];

    // This is an exact comparison, so the echo of setPointY's own value matches and stops here.
    if (value == block.y[point.slot])
        return;

    if (refusesEcho (point.wave))
    {
        setPointY (point.wave, point.slot, block.y[point.slot]);
        return;
    }

    block.y[point.slot] = value;

    if (point.wave == visibleWave)
        requestRepaint();
}

void WaveEditModel::programChanged()
{
    // Closing the guard lets the new program's values through. The old program's snapshots are
    // dropped so that undo cannot write them over the new points.
    guardOpen = false;
    clearHistory();
}

//==============================================================================
bool WaveEditModel::beginEdit (int wave)
{
    if (busy)
        return false;

    // Besides setting the busy flag, this starts the echo guard for this waveform at the current
    // clock.
    busy = true;
    lastEditTime = clock();
    lastEditWave = wave;
    guardOpen = true;
    return true;
}

template <typename Operation>
void WaveEditModel::runFramed (Operation&& operation)
{
    // A command always acts on the waveform that is visible when the command arrives.
    const int wave = visibleWave;

    if (! beginEdit (wave))
        return;

    // The snapshot before records host changes since the last edit, and the one after makes the
    // newest snapshot the current state. An operation that changes nothing adds no second
    // snapshot, because of the equality test in pushUndoSnapshot.
    pushUndoSnapshot (wave);
    operation (wave);
    pushUndoSnapshot (wave);
    busy = false;
}

void WaveEditModel::runUndoFrame (bool isRedo)
{
    // No snapshot after: it would equal the state just written.
    const int wave = visibleWave;

    if (! beginEdit (wave))
        return;

    // Undo needs the current state on top of the history. If the host changed the waveform since
    // the newest snapshot, this snapshot also clears redo, so a redo then finds nothing to redo.
    pushUndoSnapshot (wave);

    if (isRedo)
        redo (wave);
    else
        undo (wave);

    busy = false;
}

void WaveEditModel::pushUndoSnapshot (int wave)
{
    const auto& current = table.waves[wave];
    auto& history = table.undoStack[wave];

    // When the waveform equals the newest snapshot, nothing is added and the redo history stays.
    if (! history.empty() && history.back() == current)
        return;

    table.redoStack[wave].clear();
    table.pushUndo (wave, current);
}

void WaveEditModel::writeBlock (int wave, const WavePointBlock& source)
{
    const WavePointBlock block = source; // the source may live in the table

    // Every slot is sent with its x, y and type, so the host receives three gestures per slot.
    for (int slot = 0; slot < numSlots; ++slot)
    {
        setPointX (wave, slot, block.x[slot]);
        setPointY (wave, slot, block.y[slot]);
        setPointType (wave, slot, block.type[slot]);
    }
}

void WaveEditModel::undo (int wave)
{
    auto& history = table.undoStack[wave];

    // The newest snapshot is the current state: one more is needed to go back to.
    if (history.size() < 2)
    {
        poster.postStatus ("There is no edit to undo.");
        return;
    }

    // Example: with undo history [A, B, C] and C current, C moves to redo, is popped, and B is
    // written.
    table.pushRedo (wave, history.back());
    history.pop_back();
    writeBlock (wave, history.back());
}

void WaveEditModel::redo (int wave)
{
    auto& future = table.redoStack[wave];

    if (future.empty())
    {
        poster.postStatus ("There is no edit to redo.");
        return;
    }

    const WavePointBlock block = future.back();
    future.pop_back();
    // The block is pushed directly, because pushUndoSnapshot would empty the rest of the redo
    // history.
    table.pushUndo (wave, block);
    writeBlock (wave, block);
}

void WaveEditModel::copyWave (int wave)
{
    table.copyBuffer = table.waves[wave];
    table.copyValid = true;
    poster.postStatus ("Copied waveform to buffer.");
}

void WaveEditModel::pasteWave (int wave)
{
    // Pasting before any copy posts a message and writes nothing; the frame's snapshot after then
    // matches the one before and adds nothing.
    if (! table.copyValid)
    {
        poster.postStatus ("There is no copied waveform to paste from buffer.");
        return;
    }

    writeBlock (wave, table.copyBuffer);
    poster.postStatus ("Pasted waveform from buffer.");
}

void WaveEditModel::clearHistory()
{
    for (int wave = 0; wave < numWaves; ++wave)
    {
        // The copy buffer and copyValid are left alone.
        table.undoStack[wave].clear();
        table.redoStack[wave].clear();
    }
}

void WaveEditModel::clearPoints (int wave)
{
    // Only the types are reset; the x and y of cleared slots keep their old values.
    for (int slot = 0; slot < numSlots; ++slot)
        setPointType (wave, slot, 0);
}

//==============================================================================
void WaveEditModel::transformY (int wave, const std::function<float (float)>& transform)
{
    // The transform receives the current y of every slot, whether or not the slot is in use.
    for (int slot = 0; slot < numSlots; ++slot)
        setPointY (wave, slot, transform (table.waves[wave].y[slot]));
}

void WaveEditModel::moveInTime (int wave, int distance)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // The position wraps once. Example: x 100 moved earlier by 512 becomes -412, then -412
        // plus periodPositions.
        int x = table.waves[wave].x[slot] + distance;

        if (x < 0)
            x += WaveGeometry::periodPositions;
        else if (x >= WaveGeometry::periodPositions)
            x -= WaveGeometry::periodPositions;

        setPointX (wave, slot, x);
    }
}

void WaveEditModel::mirrorX (int wave)
{
    // The block is copied first because the loop writes the table as it goes; reading the live
    // block would pick up slots that are already mirrored.
    const WavePointBlock original = table.waves[wave];

    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Slot order is reversed and each x is reflected, so slot 0 takes the last slot's point at
        // maxX minus its x.
        const int from = numSlots - 1 - slot;
        setPointX (wave, slot, maxX - original.x[from]);
        setPointY (wave, slot, original.y[from]);
        setPointType (wave, slot, original.type[from]);
    }
}

void WaveEditModel::applyShape (int id, int wave)
{
    const Shape* shape = findShape (id);

    if (shape == nullptr)
        return;

    clearPoints (wave);

    for (int slot = 0; slot < shape->count; ++slot)
    {
        setPointX (wave, slot, shape->points[slot].x);
        setPointY (wave, slot, shape->points[slot].y);
        setPointType (wave, slot, shape->points[slot].type);
    }
}

void WaveEditModel::randomizePoints (int wave)
{
    // Clamps the generator's output to 0 to maxValue so that the scaled values below stay in
    // range.
    const auto next = [this] { return juce::jlimit (0, WaveRandom::maxValue, random()); };
    const float range = (float) WaveRandom::maxValue;
    auto& block = table.waves[wave];

    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Scales the draw to 0 to maxX: a draw of maxValue gives maxX. If the drawn x already sits
        // in any slot, including this one, the slot keeps its old x.
        const int x = (int) ((float) (next() * maxX) / range);

        // Two points at one position would merge into one corner.
        if (std::find (std::begin (block.x), std::end (block.x), x) == std::end (block.x))
            setPointX (wave, slot, x);

        // y is drawn even when the slot kept its x.
        setPointY (wave, slot, (float) next() / range);
    }

    // Only slots already in use get a new type, so unused slots stay unused.
    int used = 0;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        if (block.type[slot] > 0)
        {
            // 1 plus a value from 0 to 3 gives types 1 to 4 before the clamp to maxType; a draw of
            // maxValue gives 4.
            setPointType (wave, slot, std::min (maxType, 1 + (int) ((float) next() / range * 3.0f)));
            ++used;
        }
    }

    // The count covers the slots whose type was redrawn, which are all slots in use.
    poster.postStatus ("Randomized " + juce::String (used) + " existing points.");
}

//==============================================================================
void WaveEditModel::toggleZoom()
{
    // The zoom cycles the time margin, the period length follows it, and the traces are resized to
    // the new period.
    geometry.timeMargin = geometry.nextTimeMargin();

    if (scopes.inputLeft != nullptr)
        for (auto* scope : { scopes.inputLeft, scopes.inputRight, scopes.outputLeft, scopes.outputRight })
            if (scope != nullptr)
                scope->setWidth (geometry.periodLength());

    // The engine unfreezes its scope on a zoom; the freeze button is told
    // "on" (79) below and must find the table agreeing with the engine.
    table.scopeFrozen = false;

    requestRepaint();
    poster.postAction (ActionId::freezeStateOn);
}

void WaveEditModel::toggleScope (int id)
{
    // For an id that is not one of the four scope toggles, the method returns before anything
    // changes.
    bool* flag = nullptr;
    bool otherPairShown = true;
    int firstOther = 0;

    switch (id)
    {
        case ActionId::inputScopeToggled:  flag = &table.showInputScope;  break;
        case ActionId::outputScopeToggled: flag = &table.showOutputScope; break;
        case ActionId::leftScopeToggled:   flag = &table.showLeftScope;   break;
        case ActionId::rightScopeToggled:  flag = &table.showRightScope;  break;
        default: return;
    }

    *flag = ! *flag;
    requestRepaint();

    // A trace needs a signal (input or output) and a channel (left or right):
    // turning on one kind while the other kind is all off turns that on too.
    if (id == ActionId::inputScopeToggled || id == ActionId::outputScopeToggled)
    {
        otherPairShown = table.showLeftScope || table.showRightScope;
        firstOther = ActionId::leftScopeToggled;
    }
    else
    {
        otherPairShown = table.showInputScope || table.showOutputScope;
        firstOther = ActionId::inputScopeToggled;
    }

    // Example: turning input on while left and right are both off posts the four ids counting up
    // from leftScopeToggled. Turning a flag off posts nothing.
    if (*flag && ! otherPairShown)
        for (int other = firstOther; other < firstOther + 4; ++other)
            poster.postAction (other);
}

void WaveEditModel::handleAction (int id)
{
    // Wraps a y function in the frame and applies it to every slot of the visible waveform.
    const auto transform = [this] (auto&& function)
    {
        runFramed ([this, &function] (int wave) { transformY (wave, function); });
    };

    switch (id)
    {
        case ActionId::zoomClicked:         toggleZoom(); return;
        case ActionId::tripletGridToggled:  table.tripletGrid = ! table.tripletGrid; requestRepaint(); return;
        case ActionId::noteGridToggled:     table.noteGrid = ! table.noteGrid; requestRepaint(); return;
        // Snap and freeze only flip their flags, without a repaint.
        case ActionId::snapToggled:         table.snapToGrid = ! table.snapToGrid; return;
        case ActionId::freezeToggled:       table.scopeFrozen = ! table.scopeFrozen; return;

        case ActionId::invertY:             transform ([] (float y) { return 1.0f - y; }); return;
        case ActionId::mirrorX:             runFramed ([this] (int wave) { mirrorX (wave); }); return;

        case ActionId::narrowPan:
        case ActionId::narrowPanFine:
        {
            const float f = id == ActionId::narrowPan ? panFactor : finePanFactor;
            // Narrowing pulls y toward 0.5: with 1.05, y 1.0 becomes about 0.976.
            transform ([f] (float y) { return (y - 0.5f) / f + 0.5f; });
            return;
        }
        case ActionId::widenPan:
        case ActionId::widenPanFine:
        {
            const float f = id == ActionId::widenPan ? panFactor : finePanFactor;
            // Widening pushes y away from 0.5 and clamps it: y 0.9 becomes 0.92, and y 1.0 stays
            // 1.0.
            transform ([f] (float y) { return juce::jlimit (0.0f, 1.0f, (y - 0.5f) * f + 0.5f); });
            return;
        }
        case ActionId::movePanRight:
        case ActionId::movePanRightFine:
        {
            const float f = id == ActionId::movePanRight ? panFactor : finePanFactor;
            // Divides y: with 1.05, y 1.0 becomes about 0.952, and 0 stays 0.
            transform ([f] (float y) { return y / f; });
            return;
        }
        case ActionId::movePanLeft:
        case ActionId::movePanLeftFine:
        {
            const float f = id == ActionId::movePanLeft ? panFactor : finePanFactor;
            // Maps 1 to 1 and 0 to 1 minus 1/f, which is about 0.048 with 1.05.
            transform ([f] (float y) { return (1.0f - 1.0f / f) + y / f; });
            return;
        }
        case ActionId::raiseFromBottom:
        case ActionId::raiseFromBottomFine:
        {
            const float f = id == ActionId::raiseFromBottom ? panFactor : finePanFactor;
            // With 1.05, y 0.5 becomes 0.525, and results above 1 are capped at 1.
            transform ([f] (float y) { return std::min (1.0f, y * f); });
            return;
        }
        case ActionId::moveEarlier:
        case ActionId::moveEarlierFine:
        {
            const int distance = id == ActionId::moveEarlier ? timeStep : fineTimeStep;
            runFramed ([this, distance] (int wave) { moveInTime (wave, -distance); });
            return;
        }
        case ActionId::moveLater:
        case ActionId::moveLaterFine:
        {
            const int distance = id == ActionId::moveLater ? timeStep : fineTimeStep;
            runFramed ([this, distance] (int wave) { moveInTime (wave, distance); });
            return;
        }

        case ActionId::randomizePoints:     runFramed ([this] (int wave) { randomizePoints (wave); }); return;
        case ActionId::undo:                runUndoFrame (false); return;
        case ActionId::redo:                runUndoFrame (true); return;

        case ActionId::takeSnapshot:
            // Copying opens and closes the frame itself and takes no snapshots, but it still opens
            // the echo guard.
            if (beginEdit (visibleWave))
            {
                copyWave (visibleWave);
                busy = false;
            }
            return;

        case ActionId::recallSnapshot:      runFramed ([this] (int wave) { pasteWave (wave); }); return;

        case ActionId::waveRebuilt:         requestRepaint(); return;
        case ActionId::scopeDataReady:
            // The notice is acknowledged every time, even when no trace is shown.
            if (scopes.feed != nullptr)
                scopes.feed->scopeNoticeTaken();

            // Repaints only when a signal and a channel are both on, the pair a trace needs.
            if ((table.showInputScope || table.showOutputScope) && (table.showLeftScope || table.showRightScope))
                requestRepaint();
            return;

        case ActionId::inputScopeToggled:
        case ActionId::outputScopeToggled:
        case ActionId::leftScopeToggled:
        case ActionId::rightScopeToggled:   toggleScope (id); return;

        // Only the notPlaying flag changes, followed by a repaint.
        case ActionId::resourcesReleased:   notPlaying = true; requestRepaint(); return;
        case ActionId::preparedToPlay:      notPlaying = false; requestRepaint(); return;

        default:
            break;
    }

    // Anything not handled above is tried as a shape; other ids do nothing.
    if (findShape (id) != nullptr)
        runFramed ([this, id] (int wave) { applyShape (id, wave); });
}

} // namespace zb
