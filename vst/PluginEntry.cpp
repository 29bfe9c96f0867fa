#include <juce_audio_processors/juce_audio_processors.h>

#include "vst/VstProcessor.h"

// The factory JUCE's plug-in entry calls for every new instance. A failed
// allocation throws rather than returning null: JUCE 7's VST2 wrapper uses
// the processor without checking, but catches exceptions and then reports no
// plug-in to the host.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new zb::VstProcessor();
}
