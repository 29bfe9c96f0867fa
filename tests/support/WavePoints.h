#pragma once

#include <random>

#include "engine/ports/StepRule.h"
#include "engine/ports/WaveUnit.h"

namespace zb::test
{

// Writes one point into a unit's ports as the parameter core stores them:
// the step's normalised value for x and type, the value itself for y.
inline void setPoint (WaveUnit& unit, int slot, int xStep, float y, int type)
{
    auto& point = unit.points[slot];
    point.x.setFirst (StepRule::valueOf (xStep, point.x.steps));
    point.y.setValue (y);
    point.y.setFirst (y);
    point.type.setFirst (StepRule::valueOf (type, point.type.steps));
}

inline void clearPoints (WaveUnit& unit)
{
    for (int slot = 0; slot < WaveUnit::numPoints; ++slot)
        setPoint (unit, slot, 0, 0.0f, 0);
}

// Point sets that reach the renderer's corners: clustered and adjacent
// steps, the period's first and last step, repeated positions and values,
// every type. `style` picks the flavour (any int; it is taken modulo 5).
inline void setRandomPoints (WaveUnit& unit, std::mt19937& random, int style)
{
    auto uniform = [&random] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };
    const float ys[] = { 0.0f, 1.0f, 0.5f, 0.25f, 0.75f };

    clearPoints (unit);
    const int used = uniform (0, WaveUnit::numPoints);
    // Clusters often start at the period's end, so they wrap around it.
    const int clusterStart = uniform (0, 3) == 0 ? 8190 + uniform (0, 1) : uniform (0, 8191);

    for (int n = 0; n < used; ++n)
    {
        const int slot = uniform (0, WaveUnit::numPoints - 1);
        int xStep = uniform (0, 8191);
        int type = uniform (1, 3);
        float y = std::uniform_real_distribution<float> (0.0f, 1.0f) (random);

        switch (style % 5)
        {
            case 0:  // anywhere
                break;
            case 1:  // runs of adjacent steps, wrapping past the period's end
                xStep = (clusterStart + n) % 8192;
                break;
            case 2:  // the ends of the period, and repeated values
                xStep = uniform (0, 3) == 0 ? 8191 : (uniform (0, 2) == 0 ? 0 : xStep);
                y = ys[uniform (0, 4)];
                break;
            case 3:  // sharp corners only, often adjacent
                type = 3;
                xStep = uniform (0, 1) == 0 ? (clusterStart + n * uniform (1, 2)) % 8192 : xStep;
                break;
            default: // few distinct positions, many points on each
                xStep = (clusterStart + 1000 * uniform (0, 2)) % 8192;
                y = ys[uniform (0, 4)];
                break;
        }

        setPoint (unit, slot, xStep, y, type);
    }
}

} // namespace zb::test
