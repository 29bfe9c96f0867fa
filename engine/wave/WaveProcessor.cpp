#include "engine/wave/WaveProcessor.h"

#include "engine/processor/AudioProcessorBase.h"

namespace zb
{

namespace
{
    constexpr int slotsPerHalf = WaveProcessor::numSlots / 2;
    constexpr int valuesPerHalfWave = slotsPerHalf * WaveProcessor::fieldsPerPoint;
    constexpr int valuesPerHalf = WaveProcessor::numWaves * valuesPerHalfWave;
}

int WaveProcessor::pointParameterOffset (int wave, int slot, int field) noexcept
{
    const int half = slot / slotsPerHalf;
    return half * valuesPerHalf + wave * valuesPerHalfWave
         + (slot - half * slotsPerHalf) * fieldsPerPoint + field;
}

juce::String WaveProcessor::pointParameterName (int wave, int slot, int field)
{
    static const char* const fieldNames[fieldsPerPoint] = { "X", "Y", "Type" };
    return "Wave" + juce::String (wave + 1) + "." + juce::String (slot + 1) + " " + fieldNames[field];
}

WaveProcessor::WaveProcessor (AudioProcessorBase& owner)
    : AudioProcessorMixin (owner), pointTable (std::make_unique<WavePointTable>())
{
}

WaveProcessor::~WaveProcessor() = default;

void WaveProcessor::createWaves (bool periodic)
{
    for (int wave = 0; wave < numWaves; ++wave)
        waveObjects[wave] = std::make_unique<Wave> (processor, ports->waveUnits[wave], periodic);
}

void WaveProcessor::addWaveParameters()
{
    pointTable->assignParameterIndices (processor->getParameterCount());

    // The nesting is the registration order, which stored programs depend on.
    for (int half = 0; half < 2; ++half)
    {
        for (int wave = 0; wave < numWaves; ++wave)
        {
            for (int j = 0; j < slotsPerHalf; ++j)
            {
                const int slot = half * slotsPerHalf + j;

                for (int field = 0; field < fieldsPerPoint; ++field)
                {
                    auto* port = pointPort (wave, slot, field);
                    port->waveIndex = wave;
                    processor->addParameter (port, pointParameterName (wave, slot, field),
                                             AudioProcessorBase::wavePointKind);
                }
            }
        }
    }
}

Wave* WaveProcessor::waveForParameter (int index)
{
    const auto* port = processor->portAt (index);

    if (port == nullptr || port->kind != AudioProcessorBase::wavePointKind)
        return nullptr;

    Wave* wave = waveAt (port->waveIndex);

    if (wave != nullptr)
        wave->markDirty();

    return wave;
}

Wave* WaveProcessor::waveAt (int wave)
{
    if (wave < 0 || wave >= numWaves)
        return nullptr;

    return waveObjects[wave].get();
}

WavePointTable* WaveProcessor::wavePoints()
{
    return pointTable.get();
}

float* WaveProcessor::displaySamples (int wave)
{
    auto* w = waveAt (wave);
    return w != nullptr ? w->displaySamples() : nullptr;
}

int WaveProcessor::displaySize (int)
{
    return Wave::displayLength;
}

void WaveProcessor::setPriorityWave (int wave) noexcept
{
    if (wave >= 0 && wave < numWaves)
        priorityWave.store (wave, std::memory_order_relaxed);
}

int WaveProcessor::getPriorityWave() const noexcept
{
    return priorityWave.load (std::memory_order_relaxed);
}

PortBase<1, 1>* WaveProcessor::pointPort (int wave, int slot, int field) const noexcept
{
    if (wave < 0 || wave >= numWaves || slot < 0 || slot >= numSlots)
        return nullptr;

    auto& point = ports->waveUnits[wave].points[slot];

    switch (field)
    {
        case fieldX:    return &point.x;
        case fieldY:    return &point.y;
        case fieldType: return &point.type;
        default:        return nullptr;
    }
}

int WaveProcessor::nextWaitingWave (int skip) const noexcept
{
    for (int k = 0; k < numWaves; ++k)
    {
        const int wave = (cursor + k) % numWaves;

        if (wave != skip && waveObjects[wave]->hasPendingStep())
            return wave;
    }

    return -1;
}

void WaveProcessor::rebuildWaves (juce::AudioBuffer<float>&)
{
    if (waveObjects[0] == nullptr)
        return;

    const int used = getPriorityWave();
    Wave& usedWave = *waveObjects[used];
    const int other = nextWaitingWave (used);

    // The used wave's tables always follow its shape at once; a new shape of
    // it waits only when it has had its turns while others were waiting.
    const bool usedFirst = usedWave.getRebuildState() == 1
                        || (usedWave.isDirty() && (other < 0 || priorityStreak < maxPriorityStreak));

    if (usedFirst)
    {
        usedWave.rebuild();
        priorityStreak = other < 0 ? 0 : priorityStreak + 1;
        return;
    }

    priorityStreak = 0;

    if (other < 0)
        return;

    Wave& wave = *waveObjects[other];
    wave.rebuild();

    // Stay on a wave until its tables are built, so its event follows soon.
    cursor = wave.getRebuildState() == 1 ? other : (other + 1) % numWaves;
}

} // namespace zb
