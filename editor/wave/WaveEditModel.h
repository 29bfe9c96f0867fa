#pragma once

#include <functional>
#include <vector>

#include <juce_core/juce_core.h>

#include "editor/wave/WaveGeometry.h"
#include "editor/wave/WaveRandom.h"
#include "engine/wave/WavePointTable.h"

namespace zb
{

class AudioProcessorMixin;
class EventPoster;
class OscilloscopeData;
class WaveEditSink;

// The waveform editor without its window: the points of the ten waveforms as
// the editor knows them (in the processor's WavePointTable, so that history,
// copy buffer and view flags outlive the window), the point edits that go
// out as parameter gestures, the values that come back from the parameter
// queue with the echo guard, and every edit and view command with its undo
// and redo history.
//
// Every command works on the visible waveform and runs in a frame: a snapshot
// before and after, so that undo returns to the state before the command even
// when the host automated the waveform in between. For 200 ms after a command
// the values that return from the parameter queue for its waveform are not
// taken: they may be older than the command, and the command's own values
// are sent again instead.
//
// Threads: message thread only (parameter values from the editor's timer,
// commands from the editor dispatcher's timer, mouse edits). The oscilloscope
// data is only told its width here, and its feed only that its notice was
// taken or that it may run again (the feed's side is atomic).
class WaveEditModel
{
public:
    static constexpr int numWaves = WavePointTable::numWaves;
    static constexpr int numSlots = WavePointTable::numSlots;
    static constexpr int maxX = WaveGeometry::maxX;

    // Point types: 0 = free slot, 1 smooth .. 3 sharp corner.
    static constexpr int maxType = 3;

    // How long after a command the echoes of its waveform are refused.
    static constexpr juce::uint32 echoGuardMilliseconds = 200;

    // JUCE's millisecond counter (wrapping 32-bit) unless a test sets another.
    using Clock = std::function<juce::uint32()>;

    // Integers 0..32767; the private WaveRandom unless a test sets another.
    using Random = std::function<int()>;

    // The four oscilloscope traces the view shows, and the feed that gathers
    // them (it hears when the view took its notice, and is let go when the
    // view cannot show a held picture); all null in a view without an
    // oscilloscope.
    struct Scopes
    {
        OscilloscopeData* inputLeft = nullptr;
        OscilloscopeData* inputRight = nullptr;
        OscilloscopeData* outputLeft = nullptr;
        OscilloscopeData* outputRight = nullptr;
        AudioProcessorMixin* feed = nullptr;
    };

    // The table's parameter indices must be assigned. Tells the scopes the
    // view's period width, so that a trace left at another zoom by an earlier
    // window lines up with the waveform again; a picture held at another
    // width is lost with that, so the scope then runs again, button and all.
    WaveEditModel (WavePointTable& pointTable, WaveEditSink& editSink, EventPoster& eventPoster,
                   float panLow, float panHigh, Scopes scopeData);

    void setClock (Clock newClock)      { clock = std::move (newClock); }
    void setRandom (Random newRandom)   { random = std::move (newRandom); }

    // Called whenever the view must be drawn again.
    std::function<void()> onRepaint;

    // Tells the buttons the state of the table's view flags, which they do
    // not keep across windows: 18, 20, 81, 83, 85, 87, 78 for each flag set.
    void announceViewFlags();

    // One point value: stored in the table, then sent as one gesture. Not
    // clamped: the callers keep their values in range.
    void setPointX (int wave, int slot, int x);
    void setPointY (int wave, int slot, float y);
    void setPointType (int wave, int slot, int type);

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
    void programLoaded()                { clearHistory(); }

    // The command frame's start: false while another command runs.
    bool beginEdit (int wave);

    // Appends the waveform to its undo history unless it equals the newest
    // snapshot; a new snapshot empties the redo history.
    void pushUndoSnapshot (int wave);

    void undo (int wave);
    void redo (int wave);
    void copyWave (int wave);
    void pasteWave (int wave);
    void clearHistory();
    void clearPoints (int wave);
    void randomizePoints (int wave);
    void toggleZoom();

    void requestRepaint()               { if (onRepaint != nullptr) onRepaint(); }

    WavePointTable& getTable() noexcept             { return table; }
    const WavePointTable& getTable() const noexcept { return table; }
    const WavePointBlock& points (int wave) const noexcept { return table.waves[wave]; }
    const WaveGeometry& getGeometry() const noexcept { return geometry; }
    const Scopes& getScopes() const noexcept        { return scopes; }
    EventPoster& getPoster() noexcept               { return poster; }

    int getVisibleWave() const noexcept             { return visibleWave; }
    bool isNotPlaying() const noexcept              { return notPlaying; }
    bool isBusy() const noexcept                    { return busy; }
    float getPanLow() const noexcept                { return panLow; }
    float getPanHigh() const noexcept               { return panHigh; }

private:
    enum Field
    {
        fieldX,
        fieldY,
        fieldType
    };

    struct PointRef
    {
        int wave = -1;
        int slot = -1;
        Field field = fieldX;
    };

    PointRef findPoint (int index) const noexcept;
    bool refusesEcho (int wave);
    void writeBlock (int wave, const WavePointBlock& block);

    template <typename Operation>
    void runFramed (Operation&& operation);
    void runUndoFrame (bool isRedo);

    void transformY (int wave, const std::function<float (float)>& transform);
    void moveInTime (int wave, int distance);
    void mirrorX (int wave);
    void applyShape (int id, int wave);
    void toggleScope (int id);
    void attachScopes();

    WavePointTable& table;
    WaveEditSink& sink;
    EventPoster& poster;
    const float panLow, panHigh;
    const Scopes scopes;

    Clock clock;
    Random random;

    WaveGeometry geometry;
    int visibleWave = 0;
    bool notPlaying = false;
    bool busy = false;

    // The echo guard: the waveform and start of the last command, and whether
    // its window may still be open (a program change closes it at once).
    int lastEditWave = 0;
    juce::uint32 lastEditTime = 0;
    bool guardOpen = false;

    // Parameter index -> point value, from the table's index arrays.
    std::vector<PointRef> pointByIndex;
    int firstPointIndex = 0;

    JUCE_DECLARE_NON_COPYABLE (WaveEditModel)
};

} // namespace zb
