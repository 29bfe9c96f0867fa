/*
 * A stub wave processor that registers the point parameters and counts the processor's point and
 * rebuild calls without building any wave.
 */
#pragma once

#include <atomic>

#include "engine/ports/AllPorts.h"
#include "engine/processor/AudioProcessorBase.h"
#include "engine/processor/AudioProcessorMixin.h"

namespace zb::test
{

// Registers the 1,200 point parameters in the product's order (points 1..20
// of every wave, then points 21..40) and counts what the processor asks of it.
class StubWaveProcessor : public AudioProcessorMixin
{
public:
    using AudioProcessorMixin::AudioProcessorMixin;

    void addWaveParameters() override
    {
        // half is the outer loop, so points 1..20 of every wave come before any point 21..40; each
        // point adds X, Y and Type in turn, which makes 60 parameters per wave per half.
        for (int half = 0; half < 2; ++half)
            for (int wave = 0; wave < AllPorts::numWaves; ++wave)
                for (int p = 0; p < 20; ++p)
                {
                    // 20 * half + p is the point's zero-based slot, and its name uses that slot
                    // plus one.
                    auto& point = ports->waveUnits[wave].points[20 * half + p];
                    const juce::String prefix = "Wave " + juce::String (wave + 1) + " Point " + juce::String (20 * half + p + 1);
                    processor->addParameter (&point.x, prefix + " X", AudioProcessorBase::wavePointKind);
                    processor->addParameter (&point.y, prefix + " Y", AudioProcessorBase::wavePointKind);
                    processor->addParameter (&point.type, prefix + " Type", AudioProcessorBase::wavePointKind);
                }
    }

    // Records the index, counts the call and returns no wave.
    Wave* waveForParameter (int index) override
    {
        lastPointParameter.store (index, std::memory_order_relaxed);
        pointChanges.fetch_add (1, std::memory_order_relaxed);
        return nullptr;
    }

    // Counts rebuilds only and leaves the buffer untouched.
    void rebuildWaves (juce::AudioBuffer<float>&) override { rebuilds.fetch_add (1, std::memory_order_relaxed); }

    std::atomic<int> lastPointParameter { -1 };
    std::atomic<long> pointChanges { 0 };
    std::atomic<long> rebuilds { 0 };
};

} // namespace zb::test
