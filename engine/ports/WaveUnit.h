#pragma once

#include "engine/ports/Port.h"

namespace zb
{

// The ports of one waveform: its 40 points (parameters) and the shape,
// decimation levels and interpolation tables rendered from them.
class WaveUnit
{
public:
    static constexpr int numPoints = 40;
    static constexpr int shapeSize = 32768;
    static constexpr int levelsSize = 16380;
    static constexpr int tablesSize = 524160;

    struct Point
    {
        Port<1, 1, 8192> x;
        Port<1, 1, 0> y;
        Port<1, 1, 4> type;
    };

    WaveUnit() = default;

    WaveUnit (const WaveUnit&) = delete;
    WaveUnit& operator= (const WaveUnit&) = delete;

    Point points[numPoints];
    Port<1, shapeSize, 0> shape;
    Port<1, levelsSize, 0> levels;
    Port<1, tablesSize, 0> tables;
};

} // namespace zb
