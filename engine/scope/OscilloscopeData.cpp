#include "engine/scope/OscilloscopeData.h"

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

#include "engine/math/AudioMath.h"

namespace zb
{

OscilloscopeData::OscilloscopeData (AudioNode* parentNode, PortBase<1, 1>& zoom)
    : AudioNode (parentNode), zoomPort (&zoom)
{
    clear();
}

void OscilloscopeData::clear() noexcept
{
    for (int slot = 0; slot < maxColumns; ++slot)
        store (slot, 0.0f, 0.0f);
}

void OscilloscopeData::setTiming (float phase, float rateHz) noexcept
{
    startPhase = phase;
    rate = rateHz;
}

void OscilloscopeData::setWidth (int newWidth) noexcept
{
    newWidth = std::clamp (newWidth, 1, maxColumns);

    if (newWidth != getWidth())
    {
        clear();
        width.store (newWidth, std::memory_order_relaxed);
    }
}

float OscilloscopeData::zoomFactor() const noexcept
{
    return std::pow (2.0f, 13.0f * zoomPort->getValue()) / 32.0f;
}

// One trace: its values as they are.
template <>
struct OscilloscopeData::Lanes<1>
{
    using Values = float;

    static Values at (const float* const (&samples)[1], int s) noexcept { return samples[0][s]; }

    // std::min (low, v) and std::max (high, v), as the view expects them:
    // the first of equals stays, and a NaN sample changes nothing.
    static Values lower (Values v, Values low) noexcept   { return v < low ? v : low; }
    static Values higher (Values v, Values high) noexcept { return high < v ? v : high; }

    static Values carriedLow (OscilloscopeData* const (&traces)[1]) noexcept  { return traces[0]->columnMin; }
    static Values carriedHigh (OscilloscopeData* const (&traces)[1]) noexcept { return traces[0]->columnMax; }

    static void keep (OscilloscopeData* const (&traces)[1], int column, Values low, Values high) noexcept
    {
        traces[0]->column = column;
        traces[0]->columnMin = low;
        traces[0]->columnMax = high;
    }

    static void store (OscilloscopeData* const (&traces)[1], int first, int last, Values low, Values high) noexcept
    {
        const auto pair = pairOf (low, high);

        for (int slot = first; slot <= last; ++slot)
            traces[0]->columnPair[slot].store (pair, std::memory_order_relaxed);
    }
};

// Four traces in the lanes of one SSE2 register, which every x86-64
// processor has: four is the count the scope folds. _mm_min_ps (v, low) is
// (v < low ? v : low), which is std::min (low, v) to the bit, NaN and signed
// zeros included; likewise _mm_max_ps (v, high) and std::max (high, v).
template <>
struct OscilloscopeData::Lanes<4>
{
    using Values = __m128;

    static Values at (const float* const (&samples)[4], int s) noexcept
    {
        return _mm_setr_ps (samples[0][s], samples[1][s], samples[2][s], samples[3][s]);
    }

    static Values lower (Values v, Values low) noexcept   { return _mm_min_ps (v, low); }
    static Values higher (Values v, Values high) noexcept { return _mm_max_ps (v, high); }

    static Values carriedLow (OscilloscopeData* const (&traces)[4]) noexcept
    {
        return _mm_setr_ps (traces[0]->columnMin, traces[1]->columnMin, traces[2]->columnMin, traces[3]->columnMin);
    }

    static Values carriedHigh (OscilloscopeData* const (&traces)[4]) noexcept
    {
        return _mm_setr_ps (traces[0]->columnMax, traces[1]->columnMax, traces[2]->columnMax, traces[3]->columnMax);
    }

    static void keep (OscilloscopeData* const (&traces)[4], int column, Values low, Values high) noexcept
    {
        alignas (16) float lows[4], highs[4];
        _mm_store_ps (lows, low);
        _mm_store_ps (highs, high);

        for (int t = 0; t < 4; ++t)
        {
            traces[t]->column = column;
            traces[t]->columnMin = lows[t];
            traces[t]->columnMax = highs[t];
        }
    }

    static void store (OscilloscopeData* const (&traces)[4], int first, int last, Values low, Values high) noexcept
    {
        alignas (16) float lows[4], highs[4];
        _mm_store_ps (lows, low);
        _mm_store_ps (highs, high);

        for (int t = 0; t < 4; ++t)
        {
            const auto pair = pairOf (lows[t], highs[t]);
            auto* columnsOfTrace = traces[t]->columnPair;

            for (int slot = first; slot <= last; ++slot)
                columnsOfTrace[slot].store (pair, std::memory_order_relaxed);
        }
    }
};

void OscilloscopeData::collectColumns (const float* samples, int numSamples) noexcept
{
    OscilloscopeData* const traces[1] = { this };
    const float* const trace[1] = { samples };
    fold (traces, trace, numSamples, changes);
}

void OscilloscopeData::collectFour (OscilloscopeData* const (&traces)[4], const float* const (&samples)[4],
                                    int numSamples, ColumnChange* changes) noexcept
{
    const auto& first = *traces[0];
    bool shared = true;

    for (auto* trace : traces)
        shared = shared && trace->getWidth() == first.getWidth() && trace->column == first.column
              && trace->startPhase == first.startPhase && trace->rate == first.rate && trace->math == first.math;

    if (! shared)
    {
        for (int t = 0; t < 4; ++t)
            traces[t]->collectColumns (samples[t], numSamples);

        return;
    }

    fold (traces, samples, numSamples, changes);
}

template <int count>
void OscilloscopeData::fold (OscilloscopeData* const (&traces)[count], const float* const (&samples)[count],
                             int numSamples, ColumnChange* changes) noexcept
{
    const auto& first = *traces[0];
    numSamples = std::clamp (numSamples, 0, maxPieceLength);

    const int columns = first.getWidth();
    const double step = (double) first.rate * columns / first.math->sampleRate;
    const double pos = columns * (double) first.startPhase;

    if (step > 1.0)
        foldIntoRuns (traces, samples, numSamples, columns, step, pos, changes);
    else
        foldIntoSlots (traces, samples, numSamples, columns, step, pos);
}

// At most one column per sample: a finished column's pair goes into the slot
// the position has just entered.
template <int count>
void OscilloscopeData::foldIntoSlots (OscilloscopeData* const (&traces)[count], const float* const (&samples)[count],
                                      int numSamples, int columns, double step, double pos) noexcept
{
    using L = Lanes<count>;

    // The carried fold state lives in registers for the piece: the stores
    // into the columns could otherwise alias it.
    int current = traces[0]->column;
    typename L::Values low = L::carriedLow (traces), high = L::carriedHigh (traces);

    for (int s = 0; s < numSamples; ++s)
    {
        const typename L::Values v = L::at (samples, s);
        const int k = slotAt (pos);

        if (k == current)
        {
            low = L::lower (v, low);
            high = L::higher (v, high);
        }
        else
        {
            L::store (traces, k, k, low, high);
            current = k;
            low = high = v;
        }

        pos += step;

        if (pos >= columns)
        {
            current = -1;
            pos -= columns;
        }
    }

    L::keep (traces, current, low, high);
}

// More than one column per sample: each sample's pair fills the run of slots
// from the previous column up to its own. At high rates a piece sweeps the
// period many times over, and only the last sweep over a slot stays visible,
// so first only where the columns change is noted, then the runs are stored
// backwards, each slot once, with the pairs worked out for the runs that
// show: at most one period of slots per piece, with the same end result as
// storing every run in order.
template <int count>
void OscilloscopeData::foldIntoRuns (OscilloscopeData* const (&traces)[count], const float* const (&samples)[count],
                                     int numSamples, int columns, double step, double pos, ColumnChange* changes) noexcept
{
    using L = Lanes<count>;
    using Values = typename L::Values;

    int changeCount = 0;
    int current = traces[0]->column;

    for (int s = 0; s < numSamples; ++s)
    {
        const int k = slotAt (pos);

        if (k != current)
        {
            changes[changeCount++] = { s, current + 1, k, k > current };
            current = k;
        }

        pos += step;

        if (pos >= columns)
        {
            current = -1;
            pos -= columns;
        }
    }

    const Values carriedLow = L::carriedLow (traces);
    const Values carriedHigh = L::carriedHigh (traces);

    // The pairs of the column that ends before sample `end`: it began at the
    // previous change, or it was carried into the piece. The same minimum
    // and maximum steps in the same order as sample by sample.
    const auto pairsBefore = [&] (int change, int end, Values& low, Values& high)
    {
        int s = 0;

        if (change > 0)
        {
            s = changes[change - 1].sample;
            low = high = L::at (samples, s++);
        }
        else
        {
            low = carriedLow;
            high = carriedHigh;
        }

        for (; s < end; ++s)
        {
            const Values v = L::at (samples, s);
            low = L::lower (v, low);
            high = L::higher (v, high);
        }
    };

    Values low, high;
    pairsBefore (changeCount, numSamples, low, high);
    L::keep (traces, current, low, high);

    // Runs of one sweep are disjoint and ascending, and a sweep after a wrap
    // starts at slot 0, so what later sweeps have covered is always the
    // prefix 0..painted.
    int painted = -1;
    int sweepTop = -1;

    for (int c = changeCount - 1; c >= 0 && painted < maxColumns - 1; --c)
    {
        const ColumnChange& change = changes[c];

        if (! change.isRun)
            continue;

        const int from = std::max (change.first, painted + 1);

        if (from <= change.last)
        {
            pairsBefore (c, change.sample, low, high);
            L::store (traces, from, change.last, low, high);
        }

        sweepTop = std::max (sweepTop, change.last);

        if (change.first == 0)
        {
            painted = std::max (painted, sweepTop);
            sweepTop = -1;
        }
    }
}

} // namespace zb
