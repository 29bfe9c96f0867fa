/*
 * Renders a wave the slow, direct way in four steps that a test calls in order. Control points are
 * built from a unit's points, a cubic B-spline is sampled from them into a 32768-sample shape,
 * twelve halving levels are averaged from the shape, and every level entry gets 32 Catmull-Rom
 * values. All state lives in caller-owned arrays sized by the constants below.
 */
#pragma once

#include <algorithm>

#include "engine/ports/WaveUnit.h"

namespace zb::test
{

// The waveform rendering written the plain way, one formula after the other,
// as the yardstick for the engine's faster WaveRenderer: both must give the
// same shape, levels and tables to the last bit. Kept free of any trick on
// purpose; only the bound on every shape write is added.
class ReferenceWave
{
public:
    static constexpr int shapeSize = 32768;
    // The twelve level lengths 8192, 4096, ..., 4 add up to 16380, and tablesSize is 32 times
    // that.
    static constexpr int levelsSize = 16380;
    static constexpr int tablesSize = 524160;
    static constexpr int numLevels = 12;
    static constexpr int maxControlPoints = 129;

    // Returns the number of control points written to controlX / controlY.
    static int buildControlPoints (const WaveUnit& unit, bool periodic, int* controlX, float* controlY)
    {
        int count = 0;

        for (int slot = 0; slot < WaveUnit::numPoints; ++slot)
        {
            const auto& point = unit.points[slot];
            const int multiplicity = point.type.stepIndex();

            // The type's step index sets how many times the point is repeated, and type 0 leaves
            // the point out.
            if (multiplicity <= 0)
                continue;

            // Periodic units put the x step on the 32768-sample grid, so step 8191 lands at 32764;
            // y is mapped from 0..1 to -1..1.
            const int x = periodic ? point.x.stepIndex() * 4 : (int) (point.x.first() * 32768.0f);
            const float y = 2.0f * point.y.first() - 1.0f;

            // Inserting before the first larger x keeps points of equal x in slot order, so the
            // list stays sorted.
            int insertAt = count;
            for (int i = 0; i < count; ++i)
            {
                if (controlX[i] > x)
                {
                    insertAt = i;
                    break;
                }
            }

            for (int i = count - 1; i >= insertAt; --i)
            {
                controlX[i + multiplicity] = controlX[i];
                controlY[i + multiplicity] = controlY[i];
            }

            for (int i = 0; i < multiplicity; ++i)
            {
                controlX[insertAt + i] = x;
                controlY[insertAt + i] = y;
            }

            count += multiplicity;
        }

        // Because the list is sorted, the count-3 test means that all three points share one x.
        const bool constant = count == 1
                           || (count == 2 && controlX[0] == controlX[1])
                           || (count == 3 && controlX[0] == controlX[2]);

        // A flat line is six copies of one value spanning 0 to 32768, with the value 0 when no
        // point is used.
        if (count == 0 || constant)
        {
            const float y = count == 0 ? 0.0f : controlY[0];
            const int xs[6] = { 0, 0, 0, 32768, 32768, 32768 };

            for (int i = 0; i < 6; ++i)
            {
                controlX[i] = xs[i];
                controlY[i] = y;
            }

            return 6;
        }

        // Two distinct positions become an alternating pattern across the neighbouring periods, in
        // both modes; for example, x 100 and 200 give -65336 through 65636.
        if (count == 2)
        {
            const int x0 = controlX[0], x1 = controlX[1];
            const float y0 = controlY[0], y1 = controlY[1];
            const int xs[8] = { x1 - 65536, x0 - 32768, x1 - 32768, x0, x1, x0 + 32768, x1 + 32768, x0 + 65536 };
            const float ys[8] = { y1, y0, y1, y0, y1, y0, y1, y0 };

            for (int i = 0; i < 8; ++i)
            {
                controlX[i] = xs[i];
                controlY[i] = ys[i];
            }

            return 8;
        }

        if (! periodic)
            return count;

        // Copies the last three points one period earlier to the front and the first three one
        // period later to the back, so segments cross the period's edges; for example, 100, 200,
        // 300, 400 become -32568, -32468, -32368, 100, 200, 300, 400, 32868, 32968, 33068.
        for (int i = count - 1; i >= 0; --i)
        {
            controlX[i + 3] = controlX[i];
            controlY[i + 3] = controlY[i];
        }

        for (int i = 0; i < 3; ++i)
        {
            controlX[i] = controlX[count + i] - 32768;
            controlY[i] = controlY[count + i];
            controlX[count + 3 + i] = controlX[3 + i] + 32768;
            controlY[count + 3 + i] = controlY[3 + i];
        }

        return count + 6;
    }

    // Returns how many samples were written (from sample 0 on).
    static int renderShape (const int* controlX, const float* controlY, int count, float* out, int length)
    {
        // j is the next sample to write, and each segment continues where the previous one
        // stopped.
        int j = 0;

        for (int i = 0; i + 3 < count && j < length; ++i)
        {
            const int X0 = controlX[i], X1 = controlX[i + 1], X2 = controlX[i + 2], X3 = controlX[i + 3];
            const float Y0 = controlY[i], Y1 = controlY[i + 1], Y2 = controlY[i + 2], Y3 = controlY[i + 3];

            if (X3 == X0)
                continue;

            const int d1 = X1 - X0, d2 = X2 - X1, d3 = X3 - X2;

            // When the first three points coincide, x and y both grow as t cubed, so y is linear
            // in x and is computed from x directly instead of stepping t.
            if (d1 == 0 && d2 == 0 && Y0 == Y1 && Y1 == Y2)
            {
                const float len = (float) (X3 - X0) / 6.0f;

                // Skipped while nothing is written yet and the segment ends at or before sample 0.
                if (j == 0 && len <= (float) (-X0))
                    continue;

                out[j++] = Y0;

                while (j < length)
                {
                    const float s = (float) (j - X0) / len;

                    if (! (s < 1.0f))
                        break;

                    out[j++] = Y0 + s * (Y3 - Y0) / 6.0f;
                }

                continue;
            }

            // Uniform cubic B-spline coefficients for x and y, evaluated below with Horner's rule.
            const float xa3 = (float) (-X0 + 3 * X1 - 3 * X2 + X3) / 6.0f;
            const float xa2 = (float) (3 * X0 - 6 * X1 + 3 * X2) / 6.0f;
            const float xa1 = (float) (3 * X2 - 3 * X0) / 6.0f;
            const float xa0 = (float) (X0 + 4 * X1 + X2) / 6.0f;

            const float ya3 = (-Y0 + 3.0f * Y1 - 3.0f * Y2 + Y3) / 6.0f;
            const float ya2 = (3.0f * Y0 - 6.0f * Y1 + 3.0f * Y2) / 6.0f;
            const float ya1 = (3.0f * Y2 - 3.0f * Y0) / 6.0f;
            const float ya0 = (Y0 + 4.0f * Y1 + Y2) / 6.0f;

            // The slope of x is a weighted average of d1, d2 and d3, so stepping t by one over the
            // largest gap moves x by about one sample at most.
            const float dt = 1.0f / (float) std::max (d1, std::max (d2, d3));

            for (float t = 0.0f; t <= 1.0f && j < length; t += dt)
            {
                const float x = ((xa3 * t + xa2) * t + xa1) * t + xa0;

                if ((int) x >= j)
                    out[j++] = ((ya3 * t + ya2) * t + ya1) * t + ya0;
            }
        }

        return j;
    }

    // The start of a level in the levels array; for example, level 2 starts at 8192 + 4096 =
    // 12288.
    static int levelOffset (int level)
    {
        int offset = 0;
        for (int k = 0; k < level; ++k)
            offset += 8192 >> k;
        return offset;
    }

    static void buildLevels (const float* shape, float* levels)
    {
        // Level 0 averages each group of four shape samples, so 32768 samples become 8192.
        for (int i = 0; i < 8192; ++i)
            levels[i] = (shape[4 * i] + shape[4 * i + 1] + shape[4 * i + 2] + shape[4 * i + 3]) * 0.25f;

        for (int level = 1; level < numLevels; ++level)
        {
            const float* above = levels + levelOffset (level - 1);
            float* here = levels + levelOffset (level);

            // Each further level averages pairs from the level above, down to 4 values at level
            // 11.
            for (int i = 0; i < (8192 >> level); ++i)
                here[i] = (above[2 * i] + above[2 * i + 1]) * 0.5f;
        }
    }

    static void buildTables (const float* levels, float* tables)
    {
        for (int level = 0; level < numLevels; ++level)
        {
            const int n = 8192 >> level;
            const float* L = levels + levelOffset (level);
            float* table = tables + 32 * levelOffset (level);

            for (int j = 0; j < n; ++j)
            {
                // Neighbour indices wrap modulo n, so each level is treated as one period.
                const double p0 = L[(j - 1 + n) % n];
                const double p1 = L[j];
                const double p2 = L[(j + 1) % n];
                const double p3 = L[(j + 2) % n];

                // Catmull-Rom coefficients for the curve from p1 to p2, computed in double and
                // rounded to float for each value.
                const double a3 = (-p0 + 3.0 * p1 - 3.0 * p2 + p3) / 2.0;
                const double a2 = (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) / 2.0;
                const double a1 = (p2 - p0) / 2.0;
                const double a0 = p1;

                for (int i = 0; i < 32; ++i)
                {
                    const double t = i / 32.0;
                    table[32 * j + i] = (float) (((a3 * t + a2) * t + a1) * t + a0);
                }
            }
        }
    }
};

} // namespace zb::test
