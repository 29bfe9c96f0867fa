#include "engine/scope/OscilloscopeData.h"

#include <algorithm>
#include <cmath>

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

void OscilloscopeData::collectColumns (const float* samples, int numSamples) noexcept
{
    numSamples = std::clamp (numSamples, 0, maxPieceLength);

    const int columns = getWidth();
    const double step = (double) rate * columns / math->sampleRate;
    const double pos = columns * (double) startPhase;

    if (step > 1.0)
        foldIntoRuns (samples, numSamples, columns, step, pos);
    else
        foldIntoSlots (samples, numSamples, columns, step, pos);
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

    numSamples = std::clamp (numSamples, 0, maxPieceLength);

    const int columns = first.getWidth();
    const double step = (double) first.rate * columns / first.math->sampleRate;
    const double pos = columns * (double) first.startPhase;

    if (step > 1.0)
        foldFourIntoRuns (traces, samples, numSamples, columns, step, pos, changes);
    else
        foldFourIntoSlots (traces, samples, numSamples, columns, step, pos);
}

void OscilloscopeData::storeFour (OscilloscopeData* const (&traces)[4], int slot, __m128 low, __m128 high) noexcept
{
    alignas (16) float lows[4], highs[4];
    _mm_store_ps (lows, low);
    _mm_store_ps (highs, high);

    for (int t = 0; t < 4; ++t)
        traces[t]->store (slot, lows[t], highs[t]);
}

// The lanes of `low` and `high` are the four traces. _mm_min_ps (v, low) is
// (v < low ? v : low), which is std::min (low, v) to the bit, NaN and signed
// zeros included; likewise _mm_max_ps (v, high) and std::max (high, v).
void OscilloscopeData::foldFourIntoSlots (OscilloscopeData* const (&traces)[4], const float* const (&samples)[4],
                                          int numSamples, int columns, double step, double pos) noexcept
{
    int current = traces[0]->column;
    __m128 low = _mm_setr_ps (traces[0]->columnMin, traces[1]->columnMin, traces[2]->columnMin, traces[3]->columnMin);
    __m128 high = _mm_setr_ps (traces[0]->columnMax, traces[1]->columnMax, traces[2]->columnMax, traces[3]->columnMax);

    for (int s = 0; s < numSamples; ++s)
    {
        const __m128 v = _mm_setr_ps (samples[0][s], samples[1][s], samples[2][s], samples[3][s]);
        const int k = slotAt (pos);

        if (k == current)
        {
            low = _mm_min_ps (v, low);
            high = _mm_max_ps (v, high);
        }
        else
        {
            storeFour (traces, k, low, high);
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

    alignas (16) float lows[4], highs[4];
    _mm_store_ps (lows, low);
    _mm_store_ps (highs, high);

    for (int t = 0; t < 4; ++t)
    {
        traces[t]->column = current;
        traces[t]->columnMin = lows[t];
        traces[t]->columnMax = highs[t];
    }
}

void OscilloscopeData::foldFourIntoRuns (OscilloscopeData* const (&traces)[4], const float* const (&samples)[4],
                                         int numSamples, int columns, double step, double pos, ColumnChange* changes) noexcept
{
    // First only where the columns change: a piece sweeps the period many
    // times over and only the last sweep over a slot stays visible, so the
    // pairs are worked out afterwards for the runs that show.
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

    const auto sampleAt = [&samples] (int s)
    {
        return _mm_setr_ps (samples[0][s], samples[1][s], samples[2][s], samples[3][s]);
    };

    const __m128 carriedLow = _mm_setr_ps (traces[0]->columnMin, traces[1]->columnMin, traces[2]->columnMin, traces[3]->columnMin);
    const __m128 carriedHigh = _mm_setr_ps (traces[0]->columnMax, traces[1]->columnMax, traces[2]->columnMax, traces[3]->columnMax);

    // The pairs of the column that ends before sample `end`: it began at the
    // previous change, or it was carried into the piece. The same minimum
    // and maximum steps in the same order as sample by sample.
    const auto pairsBefore = [&] (int change, int end, __m128& low, __m128& high)
    {
        int s = 0;

        if (change > 0)
        {
            s = changes[change - 1].sample;
            low = high = sampleAt (s++);
        }
        else
        {
            low = carriedLow;
            high = carriedHigh;
        }

        for (; s < end; ++s)
        {
            const __m128 v = sampleAt (s);
            low = _mm_min_ps (v, low);
            high = _mm_max_ps (v, high);
        }
    };

    __m128 low, high;
    pairsBefore (changeCount, numSamples, low, high);

    alignas (16) float lows[4], highs[4];
    _mm_store_ps (lows, low);
    _mm_store_ps (highs, high);

    for (int t = 0; t < 4; ++t)
    {
        traces[t]->column = current;
        traces[t]->columnMin = lows[t];
        traces[t]->columnMax = highs[t];
    }

    // As in foldIntoRuns: backwards, each slot once.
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
            _mm_store_ps (lows, low);
            _mm_store_ps (highs, high);

            for (int t = 0; t < 4; ++t)
            {
                const auto pair = pairOf (lows[t], highs[t]);
                auto* columnsOfTrace = traces[t]->columnPair;

                for (int slot = from; slot <= change.last; ++slot)
                    columnsOfTrace[slot].store (pair, std::memory_order_relaxed);
            }
        }

        sweepTop = std::max (sweepTop, change.last);

        if (change.first == 0)
        {
            painted = std::max (painted, sweepTop);
            sweepTop = -1;
        }
    }
}

// At most one column per sample: a finished column's pair goes into the slot
// the position has just entered.
void OscilloscopeData::foldIntoSlots (const float* samples, int numSamples, int columns, double step, double pos) noexcept
{
    // The carried fold state lives in registers for the piece: the stores
    // into the columns could otherwise alias it.
    int current = column;
    float low = columnMin, high = columnMax;

    for (int s = 0; s < numSamples; ++s)
    {
        const float v = samples[s];
        const int k = slotAt (pos);

        if (k == current)
        {
            low = std::min (low, v);
            high = std::max (high, v);
        }
        else
        {
            store (k, low, high);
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

    column = current;
    columnMin = low;
    columnMax = high;
}

// More than one column per sample: each sample's pair fills the run of slots
// from the previous column up to its own. At high rates a piece sweeps the
// period many times over, and only the last sweep over a slot stays visible,
// so the runs are gathered first and stored backwards, each slot once: at
// most one period of slots per piece, with the same end result as storing
// every run in order.
void OscilloscopeData::foldIntoRuns (const float* samples, int numSamples, int columns, double step, double pos) noexcept
{
    int runCount = 0;
    int current = column;
    float low = columnMin, high = columnMax;

    for (int s = 0; s < numSamples; ++s)
    {
        const float v = samples[s];
        const int k = slotAt (pos);

        if (k == current)
        {
            low = std::min (low, v);
            high = std::max (high, v);
        }
        else
        {
            if (k > current)
                runs[runCount++] = { current + 1, k, low, high };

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

    column = current;
    columnMin = low;
    columnMax = high;

    // Runs of one sweep are disjoint and ascending, and a sweep after a wrap
    // starts at slot 0, so what later sweeps have covered is always the
    // prefix 0..painted.
    int painted = -1;
    int sweepTop = -1;

    for (int r = runCount - 1; r >= 0 && painted < maxColumns - 1; --r)
    {
        const Run& run = runs[r];

        for (int slot = std::max (run.first, painted + 1); slot <= run.last; ++slot)
            store (slot, run.low, run.high);

        sweepTop = std::max (sweepTop, run.last);

        if (run.first == 0)
        {
            painted = std::max (painted, sweepTop);
            sweepTop = -1;
        }
    }
}

} // namespace zb
