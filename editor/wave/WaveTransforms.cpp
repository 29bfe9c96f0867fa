/*
 * Carries out the waveform editor's transform buttons on one waveform: pan transforms, inversion,
 * mirroring, shifts in time, ready-made shapes and randomizing. handles tells a caller whether an
 * action id belongs here, and apply picks the operation. Every change goes through the point
 * writer slot by slot, so both the table and the host see each value. Pan transforms and shapes
 * are looked up by id in the tables below; the other operations are chosen in apply's switch.
 */
#include "editor/wave/WaveTransforms.h"

#include <algorithm>

#include <juce_core/juce_core.h>

#include "editor/wave/WaveGeometry.h"
#include "editor/wave/WavePointWriter.h"
#include "editor/wave/WaveRandom.h"
#include "engine/events/EventIds.h"
#include "engine/events/EventPoster.h"
#include "engine/wave/WavePointTable.h"

namespace zb
{

namespace
{
    constexpr int numSlots = WavePointTable::numSlots;
    constexpr int maxX = WaveGeometry::maxX;

    // The buttons' SHIFT variants step finely.
    constexpr float panFactor = 1.05f;
    constexpr float finePanFactor = 1.006f;
    constexpr int timeStep = 512;
    constexpr int fineTimeStep = 32;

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

    constexpr int last = maxX;
    constexpr int half = last / 2;
    constexpr int quarter = last / 4;
    // Computed in float and truncated, so a last position that four does not divide still yields a
    // whole position.
    constexpr int threeQuarters = (int) ((float) last * 0.75f);
    constexpr int beforeMiddle = (int) ((float) last * 0.45f);
    constexpr int afterMiddle = (int) ((float) last * 0.55f);

    // Points need not be in time order; shapeRiseWithBend, for example, lists its last position
    // second. A count of 0 only clears the wave.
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

    // A linear search that returns null for an id that is not a shape; handles and applyShape rely
    // on that null.
    const Shape* findShape (int id) noexcept
    {
        for (const auto& shape : shapes)
            if (shape.id == id)
                return &shape;

        return nullptr;
    }

    // The pan transforms in single precision, by their coarse and fine ids.
    struct PanTransform
    {
        int id;
        int fineId;
        float (*apply) (float y, float f);
    };

    // Each transform maps y in 0..1 using the factor f. Widening clamps to 0..1 and raising clamps
    // to 1. Narrowing and both moves stay inside 0..1 for any f above 1: moving left with f = 1.05
    // sends 0 to about 0.048 and 1 to 1. Widening y = 0.9 gives 0.4 × 1.05 + 0.5 = 0.92.
    constexpr PanTransform panTransforms[] = {
        { ActionId::narrowPan, ActionId::narrowPanFine,
          [] (float y, float f) { return (y - 0.5f) / f + 0.5f; } },
        { ActionId::widenPan, ActionId::widenPanFine,
          [] (float y, float f) { return juce::jlimit (0.0f, 1.0f, (y - 0.5f) * f + 0.5f); } },
        { ActionId::movePanRight, ActionId::movePanRightFine,
          [] (float y, float f) { return y / f; } },
        { ActionId::movePanLeft, ActionId::movePanLeftFine,
          [] (float y, float f) { return (1.0f - 1.0f / f) + y / f; } },
        { ActionId::raiseFromBottom, ActionId::raiseFromBottomFine,
          [] (float y, float f) { return std::min (1.0f, y * f); } },
    };

    const PanTransform* findPanTransform (int id) noexcept
    {
        // Either id matches, so one entry serves both the coarse and the fine button.
        for (const auto& transform : panTransforms)
            if (transform.id == id || transform.fineId == id)
                return &transform;

        return nullptr;
    }
}

WaveTransforms::WaveTransforms (WavePointTable& pointTable, WavePointWriter& pointWriter, EventPoster& eventPoster)
    : table (pointTable), writer (pointWriter), poster (eventPoster),
      random ([generator = WaveRandom::seededFromTime()]() mutable { return generator.next(); })
{
}

bool WaveTransforms::handles (int id) noexcept
{
    switch (id)
    {
        case ActionId::invertY:
        case ActionId::mirrorX:
        case ActionId::moveEarlier:
        case ActionId::moveEarlierFine:
        case ActionId::moveLater:
        case ActionId::moveLaterFine:
        case ActionId::randomizePoints:
            return true;

        default:
            // Other ids are checked against the two tables, so a new shape or pan entry is handled
            // without any change to this switch.
            return findPanTransform (id) != nullptr || findShape (id) != nullptr;
    }
}

void WaveTransforms::apply (int id, int wave)
{
    if (const auto* pan = findPanTransform (id))
    {
        // The coarse id scales by 1.05 per press, the fine id by 1.006.
        const float f = id == pan->id ? panFactor : finePanFactor;
        transformY (wave, [pan, f] (float y) { return pan->apply (y, f); });
        return;
    }

    switch (id)
    {
        case ActionId::invertY:         transformY (wave, [] (float y) { return 1.0f - y; }); return;
        case ActionId::mirrorX:         mirrorX (wave); return;
        case ActionId::moveEarlier:     moveInTime (wave, -timeStep); return;
        case ActionId::moveEarlierFine: moveInTime (wave, -fineTimeStep); return;
        case ActionId::moveLater:       moveInTime (wave, timeStep); return;
        case ActionId::moveLaterFine:   moveInTime (wave, fineTimeStep); return;
        case ActionId::randomizePoints: randomizePoints (wave); return;
        // The only other ids that handles accepts are shape ids; applyShape ignores any id that is
        // not a shape.
        default:                        applyShape (id, wave); return;
    }
}

void WaveTransforms::clearPoints (int wave)
{
    // Type 0 marks a slot as free; its x and y keep their old values.
    for (int slot = 0; slot < numSlots; ++slot)
        writer.setType (wave, slot, 0);
}

void WaveTransforms::transformY (int wave, const std::function<float (float)>& transform)
{
    // Every slot is transformed, free slots included.
    for (int slot = 0; slot < numSlots; ++slot)
        writer.setY (wave, slot, transform (table.waves[wave].y[slot]));
}

void WaveTransforms::moveInTime (int wave, int distance)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        int x = table.waves[wave].x[slot] + distance;

        // A single wrap is enough while the step is smaller than a period. Example: x = 100 moved
        // earlier by 512 gives -412, which becomes periodPositions - 412.
        if (x < 0)
            x += WaveGeometry::periodPositions;
        else if (x >= WaveGeometry::periodPositions)
            x -= WaveGeometry::periodPositions;

        writer.setX (wave, slot, x);
    }
}

void WaveTransforms::mirrorX (int wave)
{
    // This copy is needed because the writer changes the table while slots are still being read.
    // Slot order is reversed along with time, and each x becomes maxX - x.
    const WavePointBlock original = table.waves[wave];

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const int from = numSlots - 1 - slot;
        writer.setX (wave, slot, maxX - original.x[from]);
        writer.setY (wave, slot, original.y[from]);
        writer.setType (wave, slot, original.type[from]);
    }
}

void WaveTransforms::applyShape (int id, int wave)
{
    const Shape* shape = findShape (id);

    if (shape == nullptr)
        return;

    // Clearing first frees every slot the shape does not use.
    clearPoints (wave);

    for (int slot = 0; slot < shape->count; ++slot)
    {
        writer.setX (wave, slot, shape->points[slot].x);
        writer.setY (wave, slot, shape->points[slot].y);
        writer.setType (wave, slot, shape->points[slot].type);
    }
}

void WaveTransforms::randomizePoints (int wave)
{
    const auto next = [this] { return juce::jlimit (0, WaveRandom::maxValue, random()); };
    const float range = (float) WaveRandom::maxValue;
    auto& block = table.waves[wave];

    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Scales 0..32767 onto 0..maxX and truncates; next clamps the generator's output to
        // 0..32767 before that.
        const int x = (int) ((float) (next() * maxX) / range);

        // Two points at one position would merge into one corner.
        if (std::find (std::begin (block.x), std::end (block.x), x) == std::end (block.x))
            writer.setX (wave, slot, x);

        writer.setY (wave, slot, (float) next() / range);
    }

    int used = 0;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Only points already in use get a new type; free slots stay free.
        if (block.type[slot] > 0)
        {
            // The value is scaled to 0..3, truncated, and has one added. For example, 16000 gives
            // 1 + 1 = 2, while 32767 gives 4, which is held at maxType 3.
            writer.setType (wave, slot, std::min (WavePointWriter::maxType, 1 + (int) ((float) next() / range * 3.0f)));
            ++used;
        }
    }

    poster.postStatus ("Randomized " + juce::String (used) + " existing points.");
}

} // namespace zb
