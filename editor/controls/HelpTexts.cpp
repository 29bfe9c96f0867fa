/*
 * Defines the help texts the editor's controls show as constant strings, each built once when the
 * library loads. midiInHelp joins three of them into the "Midi In" text each time it is called,
 * rather than holding a joined constant of its own.
 */
#include "editor/controls/HelpTexts.h"

namespace zb
{

const juce::String helpShowCurrentWave = "Show current wave in waveform editor.";

// Each "\n\n" starts a new paragraph in the info box, so this text shows as three paragraphs.
const juce::String helpSpeedType =
    "Set the tempo in musical units or to a fixed rate, synced to your host sequencer or retriggered "
    "when playing a note. Or let the LFO play at the frequency of the last played note.\n\n"
    "If set to \"1-Shot\", the LFO will play exactly once and keep the last value of the waveform "
    "infinitely.\n\n"
    "Note that \"Retrig.\", \"1-Shot\" and \"Note\" only work if the plugin is receiving notes.";

const juce::String helpMix =
    "Set the balance between the processed and original audio signal. A value of 0% will only play "
    "the original audio signal.";

const juce::String helpMidiInFromHost =
    "We recommend selecting \"From Host\" to receive MIDI directly from your host sequencer.\n\n"
    "If this does not work with your host, choose one of the given MIDI ins.";

// Linux has its own virtual MIDI ports in ALSA; the kernel module makes them.
const juce::String helpMidiInVirtualPorts =
    "We recommend loading ALSA's virtual MIDI module (snd-virmidi) if you want to add virtual MIDI ports.";

// Each list item begins a new line after the "\n" that ends the line before it.
const juce::String helpMidiInPortFlaws =
    "Note that virtual MIDI ports have two flaws:\n"
    "- Timing might not be accurate.\n"
    "- If you install or remove MIDI ports later, you might need to set up the chosen MIDI port again.";

const juce::String helpMidiInChannel =
    "Select the MIDI In channel. This is only active if you receive MIDI from a MIDI port.";

// Names the product as displayName does. Spelled out instead of built from
// displayName, a constant of another file whose initialisation may come
// later at load; a test keeps the two equal.
const juce::String helpMidiInNote = "Select the note that will trigger Tolvane's LFO.";

const juce::String helpFreeze = "Freeze/unfreeze the oscilloscope.";
const juce::String helpGrid = "Change displayed grid of waveform.";
const juce::String helpSnap =
    "Snap to waveform grid. Hold SHIFT when moving a point to temporarily disable snapping.";
const juce::String helpFlatWave = "Select flat waveform.";
const juce::String helpSineWave = "Select classic analog waveform: Sine";
const juce::String helpTriangleWave = "Select classic analog waveform: Triangle";
const juce::String helpRandomWave =
    "Generate random waveform. It will have the same number of points as the current waveform.";
const juce::String helpUndo = "Undo waveform changes.";
const juce::String helpRedo = "Redo waveform changes.";
const juce::String helpTakeSnapshot = "Take snapshot of current waveform.";
const juce::String helpRecallSnapshot = "Recall last snapshot.";

// The result reads: the host advice, one space, the virtual-ports advice, a blank line, then the
// flaws with their two list lines.
juce::String midiInHelp()
{
    // The operands are juce::String constants, so each + builds a new String and leaves the
    // constants unchanged.
    return helpMidiInFromHost + " " + helpMidiInVirtualPorts + "\n\n" + helpMidiInPortFlaws;
}

} // namespace zb
