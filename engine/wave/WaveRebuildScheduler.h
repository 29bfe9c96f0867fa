#pragma once

#include <atomic>

namespace zb
{

class Wave;

// Decides which wave's rebuild step runs in a host block. A step (a shape,
// or a wave's levels and tables) costs a few tenths of a millisecond, so at
// most one runs per block: a change of all ten waves at once is spread over
// the following blocks instead of landing in one or two of them.
//
// The wave the oscillator plays goes first, so a change to it reaches the
// sound within two blocks, as when it is the only wave that changed. While it
// keeps changing, every third block goes to the other waves so that they are
// rebuilt too. The others take turns in wave order, each finishing its
// tables before the next one starts, so every wave's event follows soon after
// its shape.
//
// A block with nothing to rebuild, nearly every block, costs one atomic load:
// every wave raises the scheduler's change signal when it is marked, and the
// waves are asked only after a signal or while a rebuild is under way.
//
// Threads: runBlock and the turn-keeping fields belong to the audio thread.
// The priority wave is set from any thread (relaxed atomic). The change
// signal is raised by any thread after a wave's dirty flag (release) and
// taken by the audio thread with an exchange before it asks the waves, so a
// change is seen in the block that takes its signal or in the next one.
class WaveRebuildScheduler
{
public:
    static constexpr int maxWaves = 10;

    // How many blocks in a row the priority wave may be served while other
    // waves wait, before one of them gets a block.
    static constexpr int maxPriorityStreak = 2;

    // The waves are borrowed; null entries end the list. Each wave is given
    // the scheduler's change signal: no wave may be marked once the
    // scheduler is gone.
    void setWaves (Wave* const* waves, int count) noexcept;

    // Out-of-range values are ignored.
    void setPriorityWave (int wave) noexcept;
    int getPriorityWave() const noexcept;

    // Audio thread, once per host block: runs at most one rebuild step.
    // Returns the wave that got it, or -1 when nothing was pending.
    int runBlock()
    {
        if (numWaves == 0)
            return -1;

        // Nothing marked since the last block found nothing to do: the same
        // answer as asking every wave, turn-keeping included.
        if (! rebuildUnderWay && ! changeSignal.load (std::memory_order_relaxed))
        {
            priorityStreak = 0;
            return -1;
        }

        return runPendingBlock();
    }

    // Audio thread: whether any wave still has a step to run.
    bool hasPendingWork() const noexcept;

private:
    int runPendingBlock();
    int nextWaitingWave (int skip) const noexcept;
    int runStep();

    Wave* waves[maxWaves] {};
    int numWaves = 0;
    std::atomic<int> priorityWave { 0 };
    int priorityStreak = 0;
    int cursor = 0;
    std::atomic<bool> changeSignal { true };
    bool rebuildUnderWay = true;
};

} // namespace zb
