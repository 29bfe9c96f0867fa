#pragma once

#include <functional>

#include <juce_core/juce_core.h>

#include "editor/wave/WaveEditHistory.h"
#include "editor/wave/WaveGeometry.h"
#include "editor/wave/WaveParameterIntake.h"
#include "editor/wave/WavePointWriter.h"
#include "editor/wave/WaveTransforms.h"
#include "editor/wave/WaveViewSettings.h"
#include "engine/wave/WavePointTable.h"

namespace zb
{

class EventPoster;
class WaveEditSink;

// The waveform editor without its window: the points of the ten waveforms as
// the editor knows them (in the processor's WavePointTable, so that history,
// copy buffer and view flags outlive the window), the point edits that go
// out as parameter gestures, the values that come back from the parameter
// queue, the waveform shown, and every edit and view command by its action id.
//
// It puts together the parts that do the work: the point writer (edits out
// as gestures), the parameter intake with its echo guard (values in), the
// edit history with the command frame, the transforms and shapes, and the
// view settings. Every point command works on the visible waveform inside
// the history's frame.
//
// Threads: message thread only (parameter values from the editor's timer,
// commands from the editor dispatcher's timer, mouse edits).
class WaveEditModel
{
public:
    static constexpr int numWaves = WavePointTable::numWaves;
    static constexpr int numSlots = WavePointTable::numSlots;
    static constexpr int maxX = WaveGeometry::maxX;
    static constexpr int maxType = WavePointWriter::maxType;

    using Clock = WaveParameterIntake::Clock;
    using Random = WaveTransforms::Random;
    using Scopes = WaveViewSettings::Scopes;

    // The table's parameter indices must be assigned.
    WaveEditModel (WavePointTable& pointTable, WaveEditSink& editSink, EventPoster& eventPoster,
                   float panLow, float panHigh, Scopes scopeData);

    void setClock (Clock newClock)      { intake.setClock (std::move (newClock)); }
    void setRandom (Random newRandom)   { transforms.setRandom (std::move (newRandom)); }

    // Called whenever the view must be drawn again.
    std::function<void()> onRepaint;

    void announceViewFlags()            { view.announceViewFlags(); }

    // One point value: stored in the table, then sent as one gesture. Not
    // clamped: the callers keep their values in range.
    void setPointX (int wave, int slot, int x)          { writer.setX (wave, slot, x); }
    void setPointY (int wave, int slot, float y)        { writer.setY (wave, slot, y); }
    void setPointType (int wave, int slot, int type)    { writer.setType (wave, slot, type); }

    // A value from the editor's parameter queue: a point's x or type step, or
    // "Visible Wave"'s step (any index that is no point's).
    void pointIntParameterChanged (int index, int value);
    // A point's y; other indices are ignored.
    void pointFloatParameterChanged (int index, float value);

    // Another program's values follow: the guard window ends (the loaded
    // points must not be refused) and the history of the old program goes.
    void programChanged();

    // An action event of the editor's buttons or the engine, by id.
    void handleAction (int id);

    // A bank or program was loaded (StringEvent 6).
    void programLoaded()                { history.clearHistory(); }

    // The snapshots of mouse edits, which take no frame.
    void pushUndoSnapshot (int wave)    { history.pushUndoSnapshot (wave); }

    void requestRepaint()               { if (onRepaint != nullptr) onRepaint(); }

    WavePointTable& getTable() noexcept             { return table; }
    const WavePointTable& getTable() const noexcept { return table; }
    const WavePointBlock& points (int wave) const noexcept { return table.waves[wave]; }
    const WaveGeometry& getGeometry() const noexcept { return view.getGeometry(); }
    const Scopes& getScopes() const noexcept        { return view.getScopes(); }
    EventPoster& getPoster() noexcept               { return poster; }

    int getVisibleWave() const noexcept             { return visibleWave; }
    bool isNotPlaying() const noexcept              { return view.isNotPlaying(); }
    bool isBusy() const noexcept                    { return history.isBusy(); }
    float getPanLow() const noexcept                { return panLow; }
    float getPanHigh() const noexcept               { return panHigh; }

private:
    WavePointTable& table;
    EventPoster& poster;
    const float panLow, panHigh;

    WavePointWriter writer;
    WaveParameterIntake intake;
    WaveEditHistory history;
    WaveTransforms transforms;
    WaveViewSettings view;

    int visibleWave = 0;

    JUCE_DECLARE_NON_COPYABLE (WaveEditModel)
};

} // namespace zb
