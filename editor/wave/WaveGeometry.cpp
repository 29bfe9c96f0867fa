/*
 * Turns point positions and values into the view's pixels and back, and steps the time margin
 * through its zoom cycle. Each conversion is one expression over periodLength and valueRange, so
 * all of them follow the margins that the zoom sets.
 */
#include "editor/wave/WaveGeometry.h"

namespace zb
{

int WaveGeometry::timeOf (int x) const noexcept
{
    return (int) ((float) periodLength() * (float) x * positionScale + (float) timeMargin);
}

int WaveGeometry::valueOf (float y) const noexcept
{
    return (int) ((1.0f - y) * (float) valueRange() + (float) valueMargin);
}

int WaveGeometry::markerTimeOf (int x) const noexcept
{
    return (int) ((float) periodLength() * (float) x * positionScale + (float) timeMargin + 0.01f);
}

int WaveGeometry::xAt (int t) const noexcept
{
    // With the default sizes the period is 636 - 144 = 492 pixels wide, so t = 318 gives (246 *
    // 8192) / 492 = 4096.
    return ((t - timeMargin) * periodPositions) / periodLength();
}

float WaveGeometry::yAt (int v) const noexcept
{
    const float y = (float) (valueMargin - v) / (float) valueRange() + 1.0f;

    if (y < 0.0f)
        return 0.0f;

    return y > 1.0f ? 1.0f : y;
}

int WaveGeometry::nextTimeMargin() const noexcept
{
    if (timeMargin == 0)
        return timeSize / 3;

    if (timeMargin == defaultTimeMargin)
        return 0;

    if (timeMargin == 2 * defaultTimeMargin)
        return defaultTimeMargin;

    return 2 * defaultTimeMargin;
}

} // namespace zb
