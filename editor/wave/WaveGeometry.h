#pragma once

namespace zb
{

// How the waveform view maps pixels to points and back. Time runs down the
// view and the pan value across it, so t is the component's y (0 at the top)
// and v its x (0 at the left, fully left = y 1). The period of the waveform
// spans the time axis between two margins that the zoom changes.
//
// All conversions are the exact single-precision expressions the view has
// always used: a point dropped at a pixel must land on the same pixel when it
// is drawn again.
struct WaveGeometry
{
    static constexpr int defaultTimeSize = 636;
    static constexpr int defaultValueSize = 281;
    static constexpr int defaultTimeMargin = 72;
    static constexpr int defaultValueMargin = 7;

    // Point positions run 0..maxX; a period is maxX + 1 positions long.
    static constexpr int maxX = 8191;
    static constexpr int periodPositions = 8192;

    // 1 / 8192 as it has always been written; exactly 2^-13 in single precision.
    static constexpr float positionScale = 0.00012207031f;

    int timeSize = defaultTimeSize;
    int valueSize = defaultValueSize;
    int timeMargin = defaultTimeMargin;
    int valueMargin = defaultValueMargin;

    // W: pixels of one period along the time axis.
    int periodLength() const noexcept   { return timeSize - 2 * timeMargin; }

    // H: pixels of the value range across the value axis.
    int valueRange() const noexcept     { return valueSize - 2 * valueMargin; }

    // Point x -> t and point y -> v, truncated to whole pixels.
    int timeOf (int x) const noexcept;
    int valueOf (float y) const noexcept;

    // Where a marker is drawn along the time axis: a hundredth of a pixel
    // later than timeOf, so that positions that land exactly on a pixel edge
    // are drawn on that pixel despite the rounding of the product.
    int markerTimeOf (int x) const noexcept;

    // t -> point x (integer division, truncating toward zero; not clamped:
    // the margins give positions below 0 and above maxX).
    int xAt (int t) const noexcept;

    // v -> point y, clamped to 0..1.
    float yAt (int v) const noexcept;

    // Whether a click at t lies inside the period (where points are made).
    bool inPeriod (int t) const noexcept { return timeMargin <= t && t < timeSize - timeMargin; }

    // The zoom cycle of the margins: 72 -> 0 -> a third of the time axis
    // (212) -> 144 -> 72, so the period takes 492, 636, 212 and 348 pixels.
    int nextTimeMargin() const noexcept;
};

} // namespace zb
