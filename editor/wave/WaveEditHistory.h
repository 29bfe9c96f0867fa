#pragma once

#include <functional>

namespace zb
{

class EventPoster;
class WaveParameterIntake;
class WavePointWriter;
struct WavePointTable;

// The frame every point command runs in, and the history it keeps: undo and
// redo per waveform, and the one copy buffer that all waveforms share. The
// history lives in the WavePointTable, so it outlives the window.
//
// A command takes a snapshot before and after its operation. The snapshot
// before records what the host may have automated since the last edit, so
// that undo returns to the waveform as it was just before the command; the
// snapshot after makes the newest snapshot always the current state. A
// command that arrives while another runs is dropped.
//
// Threads: message thread only (commands from the editor dispatcher's timer,
// snapshots of mouse edits).
class WaveEditHistory
{
public:
    WaveEditHistory (WavePointTable& pointTable, WavePointWriter& pointWriter,
                     WaveParameterIntake& parameterIntake, EventPoster& eventPoster) noexcept
        : table (pointTable), writer (pointWriter), intake (parameterIntake), poster (eventPoster) {}

    // The frame's start: false while another command runs. Otherwise the
    // values returning for the waveform are guarded from now on.
    bool beginEdit (int wave);
    void endEdit() noexcept             { busy = false; }
    bool isBusy() const noexcept        { return busy; }

    // The whole frame around an operation on the waveform.
    void runFramed (int wave, const std::function<void()>& operation);

    // Undo and redo in the frame without the snapshot after, which would
    // equal the state just written.
    void runUndo (int wave);
    void runRedo (int wave);

    // Copy in the frame without any snapshot: it changes no point.
    void runCopy (int wave);

    // Paste in the whole frame.
    void runPaste (int wave);

    // Appends the waveform to its undo history unless it equals the newest
    // snapshot; a new snapshot empties the redo history.
    void pushUndoSnapshot (int wave);

    void undo (int wave);
    void redo (int wave);
    void copyWave (int wave);
    void pasteWave (int wave);

    // Every waveform's undo and redo history goes; the copy stays.
    void clearHistory();

private:
    void runHistoryStep (int wave, void (WaveEditHistory::*step) (int));

    WavePointTable& table;
    WavePointWriter& writer;
    WaveParameterIntake& intake;
    EventPoster& poster;
    bool busy = false;
};

} // namespace zb
