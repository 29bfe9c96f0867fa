#pragma once

// The product's parameter indices. Hosts store automation and the values of
// every parameter in their projects by these numbers, and every program
// record keeps its values in this order: they must never change. The
// processor registers its parameters onto them; the indices between the
// named ones are reserved parameters.

namespace zb::ParameterIndex
{
    constexpr int loopLength    = 0;
    constexpr int usedWave      = 1;
    constexpr int visibleWave   = 2;
    constexpr int speedType     = 4;
    constexpr int speed         = 5;
    constexpr int midiIn        = 8;
    constexpr int midiInChannel = 9;
    constexpr int midiInOctave  = 10;
    constexpr int midiInNote    = 11;
    constexpr int scopeZoom     = 14;
    constexpr int mix           = 16;

    // The 1,200 point values of the ten waves: slots 1 to 20 of every wave
    // first, then slots 21 to 40, each point as x, y, type
    // (WaveProcessor::pointParameterOffset).
    constexpr int firstPoint    = 24;
    constexpr int lastPoint     = 1223;

    constexpr int count         = lastPoint + 1;
}
