#pragma once

#include <pluginterfaces/vst2.x/aeffectx.h>

namespace juce
{
class AudioProcessor;
}

namespace zb
{

// The plug-in's VST2 entry in front of JUCE's: JUCE's wrapper creates the
// instance, and this puts its own dispatcher before JUCE's for the calls
// JUCE's handles badly.
// - effClose while the editor exists: JUCE would delete the editor without
//   holding its host-driven event loop, so its own message thread starts
//   again and paints the window being destroyed. The editor is closed first,
//   exactly as by effEditClose, then the plug-in.
// - Program names: they travel as UTF-8 both ways (JUCE reads a host's name
//   as Latin-1) and never take more than the 24 bytes of a host's name
//   buffer, terminator included (JUCE writes 25).
// Every other call goes to JUCE's dispatcher unchanged.
//
// Threads: the calls come from the host's threads as JUCE's would; the
// per-instance record is fixed after creation except for whether an editor
// exists, an atomic the editor calls (host GUI thread) write.
class VstEntry
{
public:
    using FrameworkEntry = AEffect* (*) (audioMasterCallback);

    // Creates an instance through JUCE's entry; null when JUCE reports none.
    static AEffect* open (FrameworkEntry frameworkEntry, audioMasterCallback host);

    // The processor factory tells the entry of each processor it made, on
    // the thread of the open that asked for it.
    static void processorCreated (juce::AudioProcessor& processor) noexcept;

    // A host's program-name buffer, terminator included.
    static constexpr int programNameBytes = 24;

private:
    struct Instance;

    static VstIntPtr dispatch (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt);
};

} // namespace zb
