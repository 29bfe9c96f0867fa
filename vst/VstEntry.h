#pragma once

#include <pluginterfaces/vst2.x/aeffectx.h>

namespace zb
{

class VstProcessor;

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
// Every other call goes to JUCE's dispatcher unchanged, without a look-up.
//
// The effect record's spare fields are the host's: many hosts keep their own
// object in `user`. The entry therefore keeps nothing in the record; for the
// calls it handles, it asks JUCE's dispatcher for the processor behind the
// record with a vendor-specific question of its own, which JUCE passes on to
// VstProcessor, and keeps an instance's state there.
//
// Threads: the calls come from the host's threads as JUCE's would. JUCE's
// dispatcher is one function for every instance; each open stores it again.
class VstEntry
{
public:
    using FrameworkEntry = AEffect* (*) (audioMasterCallback);

    // Creates an instance through JUCE's entry; null when JUCE reports none.
    static AEffect* open (FrameworkEntry frameworkEntry, audioMasterCallback host);

    // A host's program-name buffer, terminator included.
    static constexpr int programNameBytes = 24;

    // The vendor-specific question (effVendorSpecific with this index and
    // value) that VstProcessor answers by writing its address to ptr.
    static constexpr int processorQueryIndex = 0x5a625072;     // 'ZbPr'
    static constexpr int processorQueryValue = 0x546f6c76;     // 'Tolv'

private:
    static VstIntPtr dispatch (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt);
    static VstProcessor* processorOf (AEffect* effect, AEffectDispatcherProc framework);
};

} // namespace zb
