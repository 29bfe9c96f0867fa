#pragma once

#include "engine/wave/WavePointTable.h"

namespace zb
{

class WaveEditSink;

// The one way the waveform editor changes a point: the value goes into the
// table, then to the host as one begin / edit / end gesture on its parameter,
// so that a host records a waveform edit like a knob move and the table
// holds what the processor is about to hold.
//
// Threads: message thread only.
class WavePointWriter
{
public:
    // Point types: 0 = free slot, 1 smooth .. 3 sharp corner.
    static constexpr int maxType = 3;

    // The table's parameter indices must be assigned.
    WavePointWriter (WavePointTable& pointTable, WaveEditSink& editSink) noexcept
        : table (pointTable), sink (editSink) {}

    // Not clamped: the callers keep their values in range.
    void setX (int wave, int slot, int x);
    void setY (int wave, int slot, float y);
    void setType (int wave, int slot, int type);

    // Every slot of the block, in slot order, each as x, y, then type.
    void writeBlock (int wave, const WavePointBlock& block);

private:
    void send (int index, float value);

    WavePointTable& table;
    WaveEditSink& sink;
};

} // namespace zb
