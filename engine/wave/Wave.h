#pragma once

#include <atomic>

#include "engine/ports/AudioNode.h"
#include "engine/ports/WaveUnit.h"
#include "engine/wave/WaveRenderer.h"

namespace zb
{

// One drawn waveform: turns the points of its WaveUnit into the shape, the
// decimation levels and the interpolation tables in that unit, and keeps a
// display copy of level 0 for the editor. A change is rebuilt in two steps on
// two host blocks, so that no block pays for all of it: the shape, the levels
// and the tables of the coarse levels 2..11 first; then the tables of levels
// 0 and 1 (three quarters of all entries) and the display copy, after which
// ActionEvent 75 tells the editor to redraw. Each level's table is replaced
// whole within one step, so the oscillator never reads a table half old, half
// new.
//
// Threads: markDirty runs on whichever thread sets a point parameter and only
// stores the atomic `dirty` (release); the audio thread takes it with an
// exchange (acquire) before it reads the points, so a change that races with
// a rebuild is rendered now or at the next one. Everything else is written on
// the audio thread. The display copy is read on the message thread after event
// 75: its elements are written with relaxed atomic stores, and a reader loads
// them the same way (displaySample) or accepts one partly updated picture.
class Wave : public AudioNode
{
public:
    static constexpr int displayLength = 8192;
    static constexpr int maxControlPoints = WaveRenderer::maxControlPoints;

    // Binds the wave to its unit in the port store; the three output ports
    // hold per-sample data from now on. The wave starts dirty.
    Wave (AudioNode* parentNode, WaveUnit& waveUnit, bool isPeriodic);
    ~Wave() override;

    // Any thread. Also raises the change signal, if one is set.
    void markDirty() noexcept;
    bool isDirty() const noexcept;

    // While the processor is built: a flag that every markDirty raises after
    // the wave's own, so that whoever schedules the rebuilds learns of a
    // change without asking every wave (see WaveRebuildScheduler).
    void setChangeSignal (std::atomic<bool>* signal) noexcept { changeSignal = signal; }

    // Audio thread, once per block for this wave: the first step when the
    // points changed, or, one block later, the second (see above).
    void rebuild();

    // The first level whose table the first step builds.
    static constexpr int firstEarlyLevel = 2;

    // Audio thread: whether the next rebuild would do any work.
    bool hasPendingStep() const noexcept;

    // 0 = nothing pending, 1 = first step done, second still to run.
    int getRebuildState() const noexcept { return rebuildState; }

    // All decimation levels and interpolation tables from the shape at once;
    // rebuild does the same work spread over its two steps.
    virtual void buildTables();

    float* displaySamples() noexcept      { return displayCopy; }
    int displaySize() const noexcept      { return displayLength; }
    float displaySample (int index) const noexcept;

    // The same read for a reader that holds only the display copy's address
    // (the editor's point table keeps it).
    static float loadDisplaySample (const float* displayCopy, int index) noexcept;

    WaveUnit& getUnit() const noexcept    { return *unit; }
    bool isPeriodic() const noexcept      { return periodic; }

    // The control-point list of the last rendered shape.
    int getControlCount() const noexcept  { return controlCount; }
    const int* getControlX() const noexcept   { return controlX; }
    const float* getControlY() const noexcept { return controlY; }

private:
    void buildControlPoints() noexcept;
    void renderShape() noexcept;
    void buildLevels() noexcept;
    void buildLevelTables (int firstLevel, int endLevel) noexcept;
    void copyDisplay() noexcept;

    WaveUnit* const unit;
    const bool periodic;
    alignas (16) float displayCopy[displayLength] {};
    std::atomic<bool> dirty { true };
    std::atomic<bool>* changeSignal = nullptr;
    int rebuildState = 0;
    int controlX[maxControlPoints] {};
    float controlY[maxControlPoints] {};
    int controlCount = 0;
};

} // namespace zb
