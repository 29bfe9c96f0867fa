#pragma once

namespace zb
{

// One timed event of the note layer, from a block's MIDI.
struct NoteEvent
{
    static constexpr int noteOn = 0;
    static constexpr int noteOff = 1;
    static constexpr int allNotesOff = 2;

    int position = 0;   // samples from the first sample of the current sub-block
    int note = 0;       // 0..127; 0 for all notes off
    int velocity = 0;   // 1..127 for a note on, 0 otherwise
    int kind = noteOn;
};

} // namespace zb
