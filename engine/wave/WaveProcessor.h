#pragma once

#include <memory>

#include "engine/ports/AllPorts.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/wave/Wave.h"
#include "engine/wave/WavePointTable.h"
#include "engine/wave/WaveRebuildScheduler.h"

namespace zb
{

// The sub-processor that owns the ten drawn waveforms: creates their Wave
// objects and the editor's point table, registers the 1,200 point parameters,
// marks a wave for rebuilding when one of its points changes and runs the
// rebuilds, one step per host block.
//
// Threads: rebuildWaves (and the scheduler's turn-keeping) is the audio
// thread's. waveForParameter runs on whichever thread sets a parameter and
// only sets a wave's atomic dirty flag. The priority wave is set on any
// thread and read by the audio thread (relaxed atomic, in the scheduler).
// The waves, the table and the registration are set up while the processor is
// built and do not change afterwards.
class WaveProcessor : public AudioProcessorMixin
{
public:
    static constexpr int numWaves = AllPorts::numWaves;
    static constexpr int numSlots = WaveUnit::numPoints;
    static constexpr int fieldsPerPoint = 3;
    static constexpr int numPointParameters = numWaves * numSlots * fieldsPerPoint;

    enum Field
    {
        fieldX = 0,
        fieldY = 1,
        fieldType = 2
    };

    // The point parameters' order, which every stored program and host
    // automation lane depends on: it must never change. Slots 0..19 of every
    // wave come first, then slots 20..39, each wave in turn, each point as x,
    // y, type. Returns the offset from the first point parameter.
    static int pointParameterOffset (int wave, int slot, int field) noexcept;

    // The parameter name of a point value, e.g. "Wave1.1 X" or "Wave10.40 Type".
    static juce::String pointParameterName (int wave, int slot, int field);

    explicit WaveProcessor (AudioProcessorBase& owner);
    ~WaveProcessor() override;

    // Audio thread, once per host block: at most one rebuild step, chosen by
    // WaveRebuildScheduler (the wave in use first).
    void rebuildWaves (juce::AudioBuffer<float>& hostBuffer) override;

    void createWaves (bool periodic) override;
    void addWaveParameters() override;
    Wave* waveForParameter (int index) override;
    Wave* waveAt (int wave) override;
    WavePointTable* wavePoints() override;
    float* displaySamples (int wave) override;
    int displaySize (int wave) override;

    // Which wave the oscillator plays (0..9), so that its rebuild goes first;
    // any thread. Out-of-range values are ignored.
    void setPriorityWave (int wave) noexcept;
    int getPriorityWave() const noexcept;

    // The port that holds one point value of a wave, registered by
    // addWaveParameters; for the processor's table of point ports that the
    // editor reads. Null outside the ranges.
    PortBase<1, 1>* pointPort (int wave, int slot, int field) const noexcept;

private:
    std::unique_ptr<Wave> waveObjects[numWaves];
    std::unique_ptr<WavePointTable> pointTable;
    WaveRebuildScheduler scheduler;
};

} // namespace zb
