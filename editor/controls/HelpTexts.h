#pragma once

#include <juce_core/juce_core.h>

namespace zb
{

// The help texts the product editor gives its controls; a control shows its
// text in the info box while the pointer is over it. Built when the library
// loads and never changed afterwards.

extern const juce::String helpShowCurrentWave;
extern const juce::String helpSpeedType;
extern const juce::String helpMix;

// The three pieces of the "Midi In" menu's text; midiInHelp() joins them.
extern const juce::String helpMidiInFromHost;
extern const juce::String helpMidiInVirtualPorts;
extern const juce::String helpMidiInPortFlaws;

extern const juce::String helpMidiInChannel;
extern const juce::String helpMidiInNote;
extern const juce::String helpFreeze;
extern const juce::String helpGrid;
extern const juce::String helpSnap;
extern const juce::String helpFlatWave;
extern const juce::String helpSineWave;
extern const juce::String helpTriangleWave;
extern const juce::String helpRandomWave;
extern const juce::String helpUndo;
extern const juce::String helpRedo;
extern const juce::String helpTakeSnapshot;
extern const juce::String helpRecallSnapshot;

// The "Midi In" menu's text: the virtual-ports advice continues the
// paragraph about the host, the flaws of virtual ports stand on their own.
// Joined when an editor is built, because it is made of constants of this
// library whose load order is not fixed.
juce::String midiInHelp();

} // namespace zb
