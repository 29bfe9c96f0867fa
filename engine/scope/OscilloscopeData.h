#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "engine/ports/AudioNode.h"
#include "engine/ports/PortBase.h"

namespace zb
{

// One trace of the oscilloscope view: the samples of one channel folded over
// one period of the oscillator into a row of columns, each holding the
// minimum and maximum of the samples that fell into it. A period spans
// `width` columns; slot k shows column k - 1, so a period's last column
// lands in slot 0 of the next.
//
// Threads: the audio thread folds (collectColumns, setTiming) and may clear;
// the message thread draws the columns and calls setWidth, which clears. The
// column values (a minimum and maximum pair per slot) and the width are
// relaxed atomics, so a drawing may mix two pieces or two widths for one
// refresh but never reads a torn value. The fold's own state (timing, current
// column) belongs to the audio thread.
class OscilloscopeData : public AudioNode
{
public:
    static constexpr int maxColumns = 636;
    static constexpr int defaultWidth = 492;
    static constexpr int maxPieceLength = 512;

    OscilloscopeData (AudioNode* parentNode, PortBase<1, 1>& zoom);
    ~OscilloscopeData() override = default;

    void clear() noexcept;

    // The oscillator's phase (0..1) at the start of the piece and its rate in Hz.
    void setTiming (float phase, float rateHz) noexcept;

    // Clears the trace when the width changes. Clamped to 1..636.
    void setWidth (int newWidth) noexcept;

    // How much the view magnifies the trace, from "Oscilloscope Zoom":
    // 2^(13 value) / 32, so 1 at the default 5/13.
    float zoomFactor() const noexcept;

    void collectColumns (const float* samples, int numSamples) noexcept;

    // Where the fold of four traces moved on to another column: at which
    // sample, and the run of slots (first .. last) the finished column's pairs
    // go into, if any.
    struct ColumnChange
    {
        int sample;
        int first, last;
        bool isRun;
    };

    // The same piece of four traces (the scope's input and output, left and
    // right) folded at once, with exactly the result of folding each on its
    // own: one fold, its lanes four traces wide. While the four share their
    // width, timing and fold state, which column each sample falls into is
    // worked out once for all of them and their four minimum/maximum pairs
    // are kept side by side; otherwise each is folded on its own. `changes`
    // is room for maxPieceLength entries.
    static void collectFour (OscilloscopeData* const (&traces)[4], const float* const (&samples)[4],
                             int numSamples, ColumnChange* changes) noexcept;

    float getMin (int slot) const noexcept  { return lowOf (columnPair[slot].load (std::memory_order_relaxed)); }
    float getMax (int slot) const noexcept  { return highOf (columnPair[slot].load (std::memory_order_relaxed)); }
    int getWidth() const noexcept           { return width.load (std::memory_order_relaxed); }
    float getStartPhase() const noexcept    { return startPhase; }
    float getRate() const noexcept          { return rate; }

private:
    // What the fold keeps side by side for `count` traces: their samples,
    // minimums and maximums, one trace or four.
    template <int count>
    struct Lanes;

    static int slotAt (double position) noexcept
    {
        // Decided in floating point: a position from an absurd rate must not
        // reach the conversion.
        if (! (position > 0.0))
            return 0;

        if (position >= (double) (maxColumns - 1))
            return maxColumns - 1;

        return (int) position;
    }

    // A column's minimum and maximum travel as one 64-bit value: one store
    // per column, and a reader never sees the minimum of one fold with the
    // maximum of another.
    static std::uint64_t pairOf (float low, float high) noexcept
    {
        std::uint32_t lowBits, highBits;
        std::memcpy (&lowBits, &low, sizeof (float));
        std::memcpy (&highBits, &high, sizeof (float));
        return (std::uint64_t) lowBits | ((std::uint64_t) highBits << 32);
    }

    static float lowOf (std::uint64_t pair) noexcept
    {
        const auto bits = (std::uint32_t) pair;
        float value;
        std::memcpy (&value, &bits, sizeof (float));
        return value;
    }

    static float highOf (std::uint64_t pair) noexcept
    {
        const auto bits = (std::uint32_t) (pair >> 32);
        float value;
        std::memcpy (&value, &bits, sizeof (float));
        return value;
    }

    void store (int slot, float low, float high) noexcept
    {
        columnPair[slot].store (pairOf (low, high), std::memory_order_relaxed);
    }

    // The fold of `count` traces that share their width, timing and fold
    // state (those of the first).
    template <int count>
    static void fold (OscilloscopeData* const (&traces)[count], const float* const (&samples)[count],
                      int numSamples, ColumnChange* changes) noexcept;

    template <int count>
    static void foldIntoSlots (OscilloscopeData* const (&traces)[count], const float* const (&samples)[count],
                               int numSamples, int columns, double step, double pos) noexcept;

    template <int count>
    static void foldIntoRuns (OscilloscopeData* const (&traces)[count], const float* const (&samples)[count],
                              int numSamples, int columns, double step, double pos, ColumnChange* changes) noexcept;

    PortBase<1, 1>* const zoomPort;
    std::atomic<std::uint64_t> columnPair[maxColumns];
    std::atomic<int> width { defaultWidth };
    float startPhase = 0.0f;
    float rate = 0.0f;
    int column = -1;
    float columnMin = 0.0f;
    float columnMax = 0.0f;

    // The room of a trace folded on its own for its column changes.
    ColumnChange changes[maxPieceLength];
};

} // namespace zb
