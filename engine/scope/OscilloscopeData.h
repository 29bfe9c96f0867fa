#pragma once

#include <atomic>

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
// column values and the width are relaxed atomics, so a drawing may mix two
// pieces or two widths for one refresh but never reads a torn value. The
// fold's own state (timing, current column) belongs to the audio thread.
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

    float getMin (int slot) const noexcept  { return minColumn[slot].load (std::memory_order_relaxed); }
    float getMax (int slot) const noexcept  { return maxColumn[slot].load (std::memory_order_relaxed); }
    int getWidth() const noexcept           { return width.load (std::memory_order_relaxed); }
    float getStartPhase() const noexcept    { return startPhase; }
    float getRate() const noexcept          { return rate; }

private:
    // A run of slots that one sample's gathered pair is stored into.
    struct Run
    {
        int first, last;
        float low, high;
    };

    static int slotAt (double position) noexcept;
    void store (int slot, float low, float high) noexcept;

    void foldIntoSlots (const float* samples, int numSamples, int columns, double step, double pos) noexcept;
    void foldIntoRuns (const float* samples, int numSamples, int columns, double step, double pos) noexcept;

    PortBase<1, 1>* const zoomPort;
    std::atomic<float> minColumn[maxColumns];
    std::atomic<float> maxColumn[maxColumns];
    std::atomic<int> width { defaultWidth };
    float startPhase = 0.0f;
    float rate = 0.0f;
    int column = -1;
    float columnMin = 0.0f;
    float columnMax = 0.0f;

    Run runs[maxPieceLength];
};

} // namespace zb
