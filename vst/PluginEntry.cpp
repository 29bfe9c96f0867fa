#include <juce_audio_processors/juce_audio_processors.h>

#include "vst/VstEntry.h"
#include "vst/VstProcessor.h"

// JUCE's own VST2 entry, renamed when its wrapper source is compiled (see
// CMakeLists.txt): the host reaches it only through VstEntry.
extern "C" AEffect* tolvaneFrameworkVstMain (audioMasterCallback host);

// The entry every host calls; the link exports it as "main" too, for hosts
// older than VST 2.4.
extern "C" __attribute__ ((visibility ("default"))) AEffect* VSTPluginMain (audioMasterCallback host)
{
    return zb::VstEntry::open (&tolvaneFrameworkVstMain, host);
}

// The factory JUCE's plug-in entry calls for every new instance. A failed
// allocation throws rather than returning null: JUCE 7's VST2 wrapper uses
// the processor without checking, but catches exceptions and then reports no
// plug-in to the host.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new zb::VstProcessor();
}
