/*
 * Numbers every point value's parameter and keeps each waveform's undo and redo stacks bounded.
 */
#include "engine/wave/WavePointTable.h"

namespace zb
{

namespace
{
    void pushCapped (std::vector<WavePointBlock>& stack, const WavePointBlock& block)
    {
        // At the cap, drops enough of the oldest entries to leave maxHistory - 1, so the push ends
        // at exactly maxHistory.
        if ((int) stack.size() >= WavePointTable::maxHistory)
            stack.erase (stack.begin(), stack.begin() + ((int) stack.size() - WavePointTable::maxHistory + 1));

        stack.push_back (block);
    }
}

void WavePointTable::assignParameterIndices (int first) noexcept
{
    const int halfSlots = numSlots / 2;
    int index = first;

    for (int half = 0; half < 2; ++half)
    {
        for (int wave = 0; wave < numWaves; ++wave)
        {
            for (int j = 0; j < halfSlots; ++j)
            {
                // Each wave's half takes 60 indices, so wave 1, slot 0 gets first + 60, first + 61
                // and first + 62.
                const int slot = half * halfSlots + j;
                xParameter[wave][slot] = index;
                yParameter[wave][slot] = index + 1;
                typeParameter[wave][slot] = index + 2;
                index += 3;
            }
        }
    }
}

void WavePointTable::pushUndo (int wave, const WavePointBlock& block)
{
    pushCapped (undoStack[wave], block);
}

void WavePointTable::pushRedo (int wave, const WavePointBlock& block)
{
    pushCapped (redoStack[wave], block);
}

} // namespace zb
