/*
 * Checks two composed help strings. The note help must embed displayName in its sentence, and
 * midiInHelp must join its three paragraphs with blank lines exactly as expected.
 */
#include <gtest/gtest.h>

#include "editor/controls/HelpTexts.h"
#include "editor/look/ProductTexts.h"

using namespace zb;

TEST (HelpTexts, NoteHelpNamesThisProduct)
{
    EXPECT_EQ (helpMidiInNote, "Select the note that will trigger " + displayName + "'s LFO.");
}

TEST (HelpTexts, MidiInHelpJoinsItsThreePiecesAndRecommendsAlsaPorts)
{
    // Any change to a piece, a separator or the order of the pieces breaks this comparison.
    EXPECT_EQ (midiInHelp(),
               "We recommend selecting \"From Host\" to receive MIDI directly from your host sequencer.\n\n"
               "If this does not work with your host, choose one of the given MIDI ins. "
               "We recommend loading ALSA's virtual MIDI module (snd-virmidi) if you want to add virtual MIDI ports.\n\n"
               "Note that virtual MIDI ports have two flaws:\n"
               "- Timing might not be accurate.\n"
               "- If you install or remove MIDI ports later, you might need to set up the chosen MIDI port again.");
}
