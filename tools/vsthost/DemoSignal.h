#pragma once

#include "tools/vsthost/WavFile.h"

namespace zb
{

// The demo's input: a major chord, the same in both channels, so that
// everything that differs between left and right in the output is the panner.
class DemoSignal
{
public:
    static WavFile chord (double sampleRate, double seconds);

    // A constant level in both channels: the output then reads the two pan
    // gains directly, sample by sample.
    static WavFile constant (double sampleRate, int numSamples, float level);
};

} // namespace zb
