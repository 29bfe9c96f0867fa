/*
 * Creates the ten Wave objects on their port units and hands them to the rebuild scheduler,
 * registers each point value as a parameter in a fixed order with its name, and maps a changed
 * parameter back to its wave so that the wave is marked for rebuilding. The point table's indices
 * are taken from the processor's parameter count just before registration, so they match the
 * indices the registration hands out.
 */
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
    // With 20 slots per half and 3 fields, wave 1, slot 21, field Y is in half 1: 600 + 60 + 3 + 1
    // = 664.
    const int half = slot / slotsPerHalf;
    return half * valuesPerHalf + wave * valuesPerHalfWave
         + (slot - half * slotsPerHalf) * fieldsPerPoint + field;
}

juce::String WaveProcessor::pointParameterName (int wave, int slot, int field)
{
    // Wave and slot are shown one-based: wave 0, slot 0, field 2 gives "Wave1.1 Type".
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
    Wave* created[numWaves];

    for (int wave = 0; wave < numWaves; ++wave)
    {
        // Each new wave starts dirty, so its first rebuild comes from the scheduler without any
        // parameter change.
        waveObjects[wave] = std::make_unique<Wave> (processor, ports->waveUnits[wave], periodic);
        created[wave] = waveObjects[wave].get();
    }

    // The scheduler gets plain pointers; ownership stays in waveObjects.
    scheduler.setWaves (created, numWaves);
}

void WaveProcessor::addWaveParameters()
{
    // Read before any point is registered, so the table's first index is the one the first point
    // parameter receives.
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
                    // Stored on the port so that waveForParameter can find the wave from a
                    // parameter index alone.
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

    // Any other parameter kind, or an unknown index, names no wave.
    if (port == nullptr || port->kind != AudioProcessorBase::wavePointKind)
        return nullptr;

    Wave* wave = waveAt (port->waveIndex);

    // Marking here queues the wave's rebuild whenever a caller asks about a point parameter.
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

// Every wave has the same display length, so the wave number is not used.
int WaveProcessor::displaySize (int)
{
    return Wave::displayLength;
}

void WaveProcessor::setPriorityWave (int wave) noexcept
{
    scheduler.setPriorityWave (wave);
}

int WaveProcessor::getPriorityWave() const noexcept
{
    return scheduler.getPriorityWave();
}

PortBase<1, 1>* WaveProcessor::pointPort (int wave, int slot, int field) const noexcept
{
    // An out-of-range wave or slot returns null instead of indexing the unit array.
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

void WaveProcessor::rebuildWaves (juce::AudioBuffer<float>&)
{
    scheduler.runBlock();
}

} // namespace zb
