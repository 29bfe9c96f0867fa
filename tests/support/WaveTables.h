#pragma once

#include <algorithm>
#include <functional>

#include "engine/math/AudioMath.h"
#include "engine/ports/WaveUnit.h"

namespace zb::test
{

// The Catmull-Rom cubic through p0..p3, between p1 (t = 0) and p2 (t = 1),
// in the power form the waveform renderer uses, in double precision.
inline double catmullRom (double p0, double p1, double p2, double p3, double t)
{
    const double a3 = (-p0 + 3.0 * p1 - 3.0 * p2 + p3) / 2.0;
    const double a2 = (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) / 2.0;
    const double a1 = (p2 - p0) / 2.0;
    return ((a3 * t + a2) * t + a1) * t + p1;
}

// Sample j of level k, indices taken round the period.
inline float levelSample (const WaveUnit& unit, const AudioMath& math, int level, int j)
{
    const int n = math.levelSize[level];
    return unit.levels.channelData[0][math.levelOffset[level] + ((j % n) + n) % n];
}

// Stands in for the waveform renderer: every level sampled from a function of
// the phase (0..1), and the 32 interpolation values per level sample built
// from the levels.
inline void fillWave (WaveUnit& unit, const AudioMath& math, const std::function<double (double)>& shapeAt)
{
    for (int level = 0; level < AudioMath::numLevels; ++level)
    {
        const int n = math.levelSize[level];

        for (int j = 0; j < n; ++j)
            unit.levels.channelData[0][math.levelOffset[level] + j] = (float) shapeAt ((double) j / n);

        for (int j = 0; j < n; ++j)
        {
            const double p0 = levelSample (unit, math, level, j - 1);
            const double p1 = levelSample (unit, math, level, j);
            const double p2 = levelSample (unit, math, level, j + 1);
            const double p3 = levelSample (unit, math, level, j + 2);

            for (int i = 0; i < AudioMath::tableValuesPerSample; ++i)
                unit.tables.channelData[0][math.levelTableOffset[level] + 32 * j + i]
                    = (float) catmullRom (p0, p1, p2, p3, i / 32.0);
        }
    }

    for (int s = 0; s < WaveUnit::shapeSize; ++s)
        unit.shape.channelData[0][s] = (float) shapeAt ((double) s / WaveUnit::shapeSize);
}

// The same value everywhere: shape, levels and tables.
inline void fillConstantWave (WaveUnit& unit, float value)
{
    std::fill_n (unit.shape.channelData[0], WaveUnit::shapeSize, value);
    std::fill_n (unit.levels.channelData[0], WaveUnit::levelsSize, value);
    std::fill_n (unit.tables.channelData[0], WaveUnit::tablesSize, value);
}

} // namespace zb::test
