#pragma once

namespace zb
{

// The points of one waveform as the waveform editor keeps them: 40 slots in
// parameter order. A slot whose type is 0 is free but keeps its x and y.
struct WavePointBlock
{
    static constexpr int numSlots = 40;

    // y values this close count as the same point, so that values which went
    // through a parameter round trip do not look like an edit.
    static constexpr float yTolerance = 0.000001f;

    int x[numSlots] {};
    float y[numSlots] {};
    int type[numSlots] {};

    bool operator== (const WavePointBlock& other) const noexcept;
    bool operator!= (const WavePointBlock& other) const noexcept { return ! operator== (other); }
};

} // namespace zb
