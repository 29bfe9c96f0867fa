/*
 * Runs waveform commands inside a busy frame and keeps per-waveform undo and redo stacks plus the
 * one shared copy buffer, all stored in the WavePointTable. Each run method opens the frame with
 * beginEdit, takes the snapshots that its kind of command needs, runs the step and closes with
 * endEdit. If beginEdit refuses, the whole command is dropped and no snapshot is taken. Points
 * change only through the WavePointWriter, and messages for the user go out through the
 * EventPoster.
 */
#include "editor/wave/WaveEditHistory.h"

#include "editor/wave/WaveParameterIntake.h"
#include "editor/wave/WavePointWriter.h"
#include "engine/events/EventPoster.h"
#include "engine/wave/WavePointTable.h"

namespace zb
{

bool WaveEditHistory::beginEdit (int wave)
{
    if (busy)
        return false;

    busy = true;
    intake.guardCommand (wave);
    return true;
}

void WaveEditHistory::runFramed (int wave, const std::function<void()>& operation)
{
    // A command dropped here takes no snapshot, so the history stays exactly as the running
    // command leaves it.
    if (! beginEdit (wave))
        return;

    pushUndoSnapshot (wave);
    operation();
    // If the operation changed nothing, this snapshot equals the newest one and is skipped, so a
    // command with no effect adds at most the snapshot taken before it.
    pushUndoSnapshot (wave);
    endEdit();
}

void WaveEditHistory::runUndo (int wave)
{
    runHistoryStep (wave, &WaveEditHistory::undo);
}

void WaveEditHistory::runRedo (int wave)
{
    runHistoryStep (wave, &WaveEditHistory::redo);
}

// Undo and redo share this frame through a member-function pointer and differ only in the step
// that gets called.
void WaveEditHistory::runHistoryStep (int wave, void (WaveEditHistory::*step) (int))
{
    if (! beginEdit (wave))
        return;

    pushUndoSnapshot (wave);
    (this->*step) (wave);
    endEdit();
}

void WaveEditHistory::runCopy (int wave)
{
    if (! beginEdit (wave))
        return;

    copyWave (wave);
    endEdit();
}

void WaveEditHistory::runPaste (int wave)
{
    runFramed (wave, [this, wave] { pasteWave (wave); });
}

void WaveEditHistory::pushUndoSnapshot (int wave)
{
    const auto& current = table.waves[wave];
    auto& history = table.undoStack[wave];

    // Example: with undo history [A, B] and current state B, nothing is added, so repeated
    // snapshots of an unchanged waveform leave the redo history intact.
    if (! history.empty() && history.back() == current)
        return;

    table.redoStack[wave].clear();
    table.pushUndo (wave, current);
}

void WaveEditHistory::undo (int wave)
{
    auto& history = table.undoStack[wave];

    // The newest snapshot is the current state: one more is needed to go back to.
    if (history.size() < 2)
    {
        poster.postStatus ("There is no edit to undo.");
        return;
    }

    // Example: with undo history [A, B, C] and C current, C moves to redo, is popped, and B is
    // written to the waveform, leaving [A, B].
    table.pushRedo (wave, history.back());
    history.pop_back();
    writer.writeBlock (wave, history.back());
}

void WaveEditHistory::redo (int wave)
{
    auto& future = table.redoStack[wave];

    if (future.empty())
    {
        poster.postStatus ("There is no edit to redo.");
        return;
    }

    // Straight onto the undo history: a snapshot would empty the redo
    // history, and the further redo steps with it.
    const WavePointBlock block = future.back();
    future.pop_back();
    table.pushUndo (wave, block);
    writer.writeBlock (wave, block);
}

void WaveEditHistory::copyWave (int wave)
{
    table.copyBuffer = table.waves[wave];
    table.copyValid = true;
    poster.postStatus ("Copied waveform to buffer.");
}

void WaveEditHistory::pasteWave (int wave)
{
    // Pasting before anything has been copied only posts a message; the frame's snapshot after
    // then matches the one before and adds nothing.
    if (! table.copyValid)
    {
        poster.postStatus ("There is no copied waveform to paste from buffer.");
        return;
    }

    writer.writeBlock (wave, table.copyBuffer);
    poster.postStatus ("Pasted waveform from buffer.");
}

void WaveEditHistory::clearHistory()
{
    for (int wave = 0; wave < WavePointTable::numWaves; ++wave)
    {
        table.undoStack[wave].clear();
        table.redoStack[wave].clear();
    }
}

} // namespace zb
