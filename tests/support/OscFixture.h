#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "engine/dsp/ToneTolvane.h"
#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"
#include "engine/ports/StepRule.h"
#include "support/FakePlayHead.h"
#include "support/WaveTables.h"

namespace zb::test
{

// A root node with the product's tone on it, and setters for the controls
// the oscillator reads.
class OscFixture : public ::testing::Test
{
protected:
    void setSpeedType (int type)     { ports.speedType.setFirst (StepRule::valueOf (type, 7)); }
    void setLoopLength (int step)    { ports.loopLength.setFirst (StepRule::valueOf (step, 18)); }

    void setSpeed (float value)
    {
        ports.speed.setValue (value);
        ports.speed.setFirst (value);
    }

    void setHost (double bpm, double ppq = 0.0, double seconds = 0.0)
    {
        host.bpm = bpm;
        host.ppq = ppq;
        host.seconds = seconds;
        math.readPlayHead (&host);
    }

    // One piece through the tone the way the product renders it, in place in
    // the fixture's stereo buffer (silence unless a test fills it).
    void render (int numSamples) { tone.render (left, right, numSamples); }

    const float* lfo() const { return ports.lfoOut.channelData[0]; }

    // What the oscillator reads at a phase from the levels themselves: the
    // Catmull-Rom curve of the level at the nearest 1/32 of a level sample.
    float catmullRomAt (int wave, int level, double phase) const
    {
        const WaveUnit& unit = ports.waveUnits[wave];
        const long long position = (long long) std::nearbyint (phase * math.levelTableSize[level])
                                 & (math.levelTableSize[level] - 1);
        const int j = (int) (position / 32);
        const double t = (double) (position % 32) / 32.0;
        return (float) catmullRom (levelSample (unit, math, level, j - 1), levelSample (unit, math, level, j),
                                   levelSample (unit, math, level, j + 1), levelSample (unit, math, level, j + 2), t);
    }

    static double lopsidedWave (double x)
    {
        const double twoPi = 6.283185307179586;
        return 0.7 * std::sin (twoPi * x) + 0.25 * std::sin (3.0 * twoPi * x + 1.0);
    }

    AudioNode root;
    ToneTolvane tone { &root };
    Osc& osc = tone.getOsc();
    AllPorts& ports = *root.ports;
    AudioMath& math = *root.math;
    FakePlayHead host;
    float left[512] {};
    float right[512] {};
};

} // namespace zb::test
