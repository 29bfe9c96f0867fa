#pragma once

#include "engine/processor/AudioProcessorBase.h"
#include "engine/wave/WaveProcessor.h"

namespace zb::test
{

// The processor base with the real wave processor, built in the product's
// order: the waves, then 24 parameters (stand-ins for the product's), then
// the 1,200 point parameters.
class WaveHostProcessor : public AudioProcessorBase
{
public:
    WaveHostProcessor() : waves (new WaveProcessor (*this))
    {
        setWaveProcessor (waves);
        waves->createWaves (true);
        addReservedParameters (24);
        waves->addWaveParameters();
    }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    void runBlocks (int count)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        for (int block = 0; block < count; ++block)
            processBlock (buffer, midi);
    }

    // Enough blocks for every wave's two steps, after one step still pending.
    void settle() { runBlocks (2 * WaveProcessor::numWaves + 1); }

    // Wave w (1..10), point p (1..40), field f (0 X, 1 Y, 2 Type), as the
    // parameter list numbers them: points 1..20 of every wave, then 21..40.
    static int pointIndex (int w, int p, int f)
    {
        const int h = p > 20 ? 1 : 0;
        return 24 + 600 * h + 60 * (w - 1) + 3 * (p - 1 - 20 * h) + f;
    }

    WaveProcessor* const waves;

protected:
    void processSubBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&, int, int) override {}
};

} // namespace zb::test
