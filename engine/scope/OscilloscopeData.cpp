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

int OscilloscopeData::slotAt (double position) noexcept
{
    // Decided in floating point: a position from an absurd rate must not
    // reach the conversion.
    if (! (position > 0.0))
        return 0;

    if (position >= (double) (maxColumns - 1))
        return maxColumns - 1;

    return (int) position;
}

void OscilloscopeData::store (int slot, float low, float high) noexcept
{
    minColumn[slot].store (low, std::memory_order_relaxed);
    maxColumn[slot].store (high, std::memory_order_relaxed);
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

// At most one column per sample: a finished column's pair goes into the slot
// the position has just entered.
void OscilloscopeData::foldIntoSlots (const float* samples, int numSamples, int columns, double step, double pos) noexcept
{
    for (int s = 0; s < numSamples; ++s)
    {
        const float v = samples[s];
        const int k = slotAt (pos);

        if (k == column)
        {
            columnMin = std::min (columnMin, v);
            columnMax = std::max (columnMax, v);
        }
        else
        {
            store (k, columnMin, columnMax);
            column = k;
            columnMin = columnMax = v;
        }

        pos += step;

        if (pos >= columns)
        {
            column = -1;
            pos -= columns;
        }
    }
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

    for (int s = 0; s < numSamples; ++s)
    {
        const float v = samples[s];
        const int k = slotAt (pos);

        if (k == column)
        {
            columnMin = std::min (columnMin, v);
            columnMax = std::max (columnMax, v);
        }
        else
        {
            if (k > column)
                runs[runCount++] = { column + 1, k, columnMin, columnMax };

            column = k;
            columnMin = columnMax = v;
        }

        pos += step;

        if (pos >= columns)
        {
            column = -1;
            pos -= columns;
        }
    }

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
