#include "engine/wave/WaveRebuildScheduler.h"

#include "engine/wave/Wave.h"

namespace zb
{

void WaveRebuildScheduler::setWaves (Wave* const* newWaves, int count) noexcept
{
    numWaves = 0;

    for (int i = 0; i < count && i < maxWaves && newWaves[i] != nullptr; ++i)
    {
        waves[numWaves] = newWaves[i];
        waves[numWaves++]->setChangeSignal (&changeSignal);
    }

    priorityStreak = 0;
    cursor = 0;
    rebuildUnderWay = true;
}

void WaveRebuildScheduler::setPriorityWave (int wave) noexcept
{
    if (wave >= 0 && wave < maxWaves)
        priorityWave.store (wave, std::memory_order_relaxed);
}

int WaveRebuildScheduler::getPriorityWave() const noexcept
{
    return priorityWave.load (std::memory_order_relaxed);
}

bool WaveRebuildScheduler::hasPendingWork() const noexcept
{
    for (int i = 0; i < numWaves; ++i)
        if (waves[i]->hasPendingStep())
            return true;

    return false;
}

int WaveRebuildScheduler::nextWaitingWave (int skip) const noexcept
{
    for (int k = 0; k < numWaves; ++k)
    {
        const int wave = (cursor + k) % numWaves;

        if (wave != skip && waves[wave]->hasPendingStep())
            return wave;
    }

    return -1;
}

int WaveRebuildScheduler::runPendingBlock()
{
    // Taken before the waves are asked: a wave marked from here on raises it
    // again for the next block.
    changeSignal.exchange (false, std::memory_order_acq_rel);

    const int served = runStep();

    // A block that served nobody found every wave idle.
    rebuildUnderWay = served >= 0;
    return served;
}

int WaveRebuildScheduler::runStep()
{
    int used = getPriorityWave();
    if (used >= numWaves)
        used = 0;

    Wave& usedWave = *waves[used];
    const int other = nextWaitingWave (used);

    // The used wave's tables always follow its shape at once; a new shape of
    // it waits only when it has had its turns while others were waiting.
    const bool usedFirst = usedWave.getRebuildState() == 1
                        || (usedWave.isDirty() && (other < 0 || priorityStreak < maxPriorityStreak));

    if (usedFirst)
    {
        usedWave.rebuild();
        priorityStreak = other < 0 ? 0 : priorityStreak + 1;
        return used;
    }

    priorityStreak = 0;

    if (other < 0)
        return -1;

    Wave& wave = *waves[other];
    wave.rebuild();

    // Stay on a wave until its tables are built.
    cursor = wave.getRebuildState() == 1 ? other : (other + 1) % numWaves;
    return other;
}

} // namespace zb
