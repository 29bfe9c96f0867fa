#pragma once

#include "engine/ports/WaveUnit.h"

namespace zb
{

class AudioMath;

// The arithmetic that turns a waveform's points into its shape, decimation
// levels and interpolation tables. Stateless, so a test can render into a
// buffer of its own with guard bands, and every result is defined to the last
// bit: the shape in single precision with truncation toward zero, the table
// coefficients in double precision. The faster paths below (segment skipping,
// vector table kernels) give exactly the results of the plain formulas.
//
// Threads: none of its own; called on the audio thread by Wave.
class WaveRenderer
{
public:
    static constexpr int shapeSize = WaveUnit::shapeSize;
    static constexpr int periodSteps = 8192;
    static constexpr int samplesPerStep = shapeSize / periodSteps;
    static constexpr int numLevels = 12;

    // 40 points entered up to three times each, plus six wrap-around copies.
    static constexpr int maxControlPoints = 129;

    // Reads the points of a unit into a sorted control-point list and
    // completes it (a flat or constant list for fewer than two distinct
    // positions, wrap-around copies for a periodic one). Returns the count.
    static int buildControlPoints (const WaveUnit& unit, bool periodic,
                                   int* controlX, float* controlY) noexcept;

    // Renders the uniform cubic B-spline (with straight corner pieces) of a
    // control-point list into out[0 .. length - 1]. Nothing is written at or
    // beyond length. Returns how many samples were written from 0 on.
    static int renderShape (const int* controlX, const float* controlY, int count,
                            float* out, int length) noexcept;

    // Level 0 is the shape taken four samples at a time, each further level
    // the pairwise mean of the one above, laid out as math.levelOffset says.
    static void buildLevels (const float* shape, float* levels, const AudioMath& math) noexcept;

    // The Catmull-Rom table of every level: 32 entries per level sample.
    enum class TableKernel
    {
        plain,  // one entry at a time, portable
        sse2,   // two entries per instruction
        avx2    // four entries per instruction, where the processor has it
    };

    // The fastest kernel this processor runs; all give identical tables.
    static TableKernel fastestTableKernel() noexcept;
    static bool isAvailable (TableKernel kernel) noexcept;

    // Builds the tables of levels firstLevel .. endLevel - 1 (all by default).
    static void buildTables (const float* levels, float* tables, const AudioMath& math,
                             int firstLevel = 0, int endLevel = numLevels) noexcept;
    static void buildTables (const float* levels, float* tables, const AudioMath& math,
                             TableKernel kernel, int firstLevel = 0, int endLevel = numLevels) noexcept;
};

} // namespace zb
