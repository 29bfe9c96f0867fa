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
// two host blocks: the shape first, then the levels, tables and display copy,
// after which ActionEvent 75 tells the editor to redraw.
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

    // Any thread.
    void markDirty() noexcept;
    bool isDirty() const noexcept;

    // Audio thread, once per block for this wave: renders the shape when the
    // points changed, or, one block later, the levels, tables and display copy.
    void rebuild();

    // Audio thread: whether the next rebuild would do any work.
    bool hasPendingStep() const noexcept;

    // 0 = nothing pending, 1 = shape rendered, tables still to build.
    int getRebuildState() const noexcept { return rebuildState; }

    // Decimation levels and interpolation tables from the shape.
    virtual void buildTables();

    float* displaySamples() noexcept      { return displayCopy; }
    int displaySize() const noexcept      { return displayLength; }
    float displaySample (int index) const noexcept;

    WaveUnit& getUnit() const noexcept    { return *unit; }
    bool isPeriodic() const noexcept      { return periodic; }

    // The control-point list of the last rendered shape.
    int getControlCount() const noexcept  { return controlCount; }
    const int* getControlX() const noexcept   { return controlX; }
    const float* getControlY() const noexcept { return controlY; }

private:
    void buildControlPoints() noexcept;
    void renderShape() noexcept;
    void copyDisplay() noexcept;

    WaveUnit* const unit;
    const bool periodic;
    alignas (16) float displayCopy[displayLength] {};
    std::atomic<bool> dirty { true };
    int rebuildState = 0;
    int controlX[maxControlPoints] {};
    float controlY[maxControlPoints] {};
    int controlCount = 0;
};

} // namespace zb
