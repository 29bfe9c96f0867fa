#include "engine/wave/Wave.h"

#include <cstring>

#include "engine/events/EventIds.h"
#include "engine/math/AudioMath.h"

namespace zb
{

namespace
{
    template <int channels, int frames>
    void touchEveryPage (PortBase<channels, frames>& port) noexcept
    {
        std::memset (port.channelData[0], 0, sizeof (float) * (size_t) port.bufferSize);
    }
}

Wave::Wave (AudioNode* parentNode, WaveUnit& waveUnit, bool isPeriodic)
    : AudioNode (parentNode), unit (&waveUnit), periodic (isPeriodic)
{
    unit->shape.setWritten (true);
    unit->levels.setWritten (true);
    unit->tables.setWritten (true);

    // The store comes from calloc, whose untouched pages the system maps only
    // on the first write. Writing them here, while the processor is built,
    // keeps those page faults (over 2 MB per wave) out of the first rebuild
    // on the audio thread.
    touchEveryPage (unit->shape);
    touchEveryPage (unit->levels);
    touchEveryPage (unit->tables);
}

Wave::~Wave() = default;

void Wave::markDirty() noexcept
{
    dirty.store (true, std::memory_order_release);

    // After the wave's flag: whoever sees the signal also sees the flag.
    if (changeSignal != nullptr)
        changeSignal->store (true, std::memory_order_release);
}

bool Wave::isDirty() const noexcept
{
    return dirty.load (std::memory_order_acquire);
}

bool Wave::hasPendingStep() const noexcept
{
    return rebuildState == 1 || isDirty();
}

void Wave::rebuild()
{
    if (rebuildState == 0)
    {
        // Cleared before the points are read: a change made while they are
        // read sets the flag again and is rendered by a later rebuild.
        if (! dirty.exchange (false, std::memory_order_acq_rel))
            return;

        buildControlPoints();
        renderShape();
        buildLevels();
        buildLevelTables (firstEarlyLevel, AudioMath::numLevels);
        rebuildState = 1;
        return;
    }

    buildLevelTables (0, firstEarlyLevel);
    copyDisplay();
    postAction (ActionId::waveRebuilt);
    rebuildState = 0;
}

void Wave::buildTables()
{
    buildLevels();
    buildLevelTables (0, AudioMath::numLevels);
}

void Wave::buildLevels() noexcept
{
    WaveRenderer::buildLevels (unit->shape.channelData[0], unit->levels.channelData[0], *math);
}

void Wave::buildLevelTables (int firstLevel, int endLevel) noexcept
{
    WaveRenderer::buildTables (unit->levels.channelData[0], unit->tables.channelData[0], *math,
                               firstLevel, endLevel);
}

float Wave::displaySample (int index) const noexcept
{
    return loadDisplaySample (displayCopy, index);
}

float Wave::loadDisplaySample (const float* copy, int index) noexcept
{
    float value;
    __atomic_load (&copy[index], &value, __ATOMIC_RELAXED);
    return value;
}

void Wave::buildControlPoints() noexcept
{
    controlCount = WaveRenderer::buildControlPoints (*unit, periodic, controlX, controlY);
}

void Wave::renderShape() noexcept
{
    WaveRenderer::renderShape (controlX, controlY, controlCount,
                               unit->shape.channelData[0], WaveUnit::shapeSize);
}

void Wave::copyDisplay() noexcept
{
    const float* level0 = unit->levels.channelData[0] + math->levelOffset[0];

    for (int i = 0; i < displayLength; ++i)
    {
        float value = level0[i];
        __atomic_store (&displayCopy[i], &value, __ATOMIC_RELAXED);
    }
}

} // namespace zb
