#pragma once

#include <atomic>

#include "FixedLog.h"
#include "engine/math/AudioMath.h"
#include "engine/processor/AudioProcessorMixin.h"

namespace zb::test
{

// Stands in for the oscilloscope: sees every rendered piece first, so it
// records the pieces with the clock as they start.
class StubScopeProcessor : public AudioProcessorMixin
{
public:
    struct Piece
    {
        int start = 0;
        int length = 0;
        double seconds = 0.0;
        double ppq = 0.0;
    };

    using AudioProcessorMixin::AudioProcessorMixin;

    void scopeInput (juce::AudioBuffer<float>&, int start, int length) override
    {
        pieces.add ({ start, length, math->getSeconds(), math->getPpq() });
    }

    void scopeOutput (juce::AudioBuffer<float>&, juce::MidiBuffer&, int, int) override
    {
        outputs.fetch_add (1, std::memory_order_relaxed);
    }

    void resetScopes() override { resets.fetch_add (1, std::memory_order_relaxed); }

    FixedLog<Piece, 4096> pieces;
    std::atomic<long> outputs { 0 };
    std::atomic<long> resets { 0 };
};

} // namespace zb::test
