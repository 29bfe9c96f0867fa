#pragma once

#include <vector>

#include "engine/wave/WavePointBlock.h"

namespace zb
{

// The waveform editor's memory, kept by the wave processor so that it
// survives the editor window: the editor's copy of every waveform's points,
// the parameter index of every point value, undo and redo history per
// waveform, the copy buffer and the view flags.
//
// Threads: the message thread alone reads and writes it after construction.
// The display samples behind waveDisplay are rewritten by the audio thread
// when a waveform is rebuilt and read while painting.
struct WavePointTable
{
    static constexpr int numWaves = 10;
    static constexpr int numSlots = WavePointBlock::numSlots;

    // Snapshots kept per waveform and stack; beyond it the oldest goes, so a
    // long session cannot grow the history without bound.
    static constexpr int maxHistory = 500;

    // Index of every point value, from `first` (the parameters registered
    // before the points): slots 0..19 of every waveform, then slots 20..39,
    // each waveform in order and each point as x, y, type.
    void assignParameterIndices (int first) noexcept;

    // Append a snapshot to a waveform's stack, dropping its oldest at maxHistory.
    void pushUndo (int wave, const WavePointBlock& block);
    void pushRedo (int wave, const WavePointBlock& block);

    WavePointBlock waves[numWaves];
    std::vector<WavePointBlock> undoStack[numWaves];
    std::vector<WavePointBlock> redoStack[numWaves];
    WavePointBlock copyBuffer;
    bool copyValid = false;

    bool tripletGrid = false;
    bool noteGrid = false;
    bool snapToGrid = false;
    bool showInputScope = true;
    bool showOutputScope = true;
    bool showLeftScope = true;
    bool showRightScope = true;
    bool scopeFrozen = false;

    int xParameter[numWaves][numSlots] {};
    int yParameter[numWaves][numSlots] {};
    int typeParameter[numWaves][numSlots] {};

    float* waveDisplay[numWaves] {};
    int waveDisplayLength[numWaves] {};
};

} // namespace zb
