#include "vst/VstProcessor.h"

#include <cstring>
#include <limits>

#include "editor/AudioEditor.h"
#include "vst/VstEntry.h"

namespace zb
{

VstProcessor::VstProcessor()
    : AudioProcessor (&VstProcessor::createProductEditor)
{
}

juce::AudioProcessorEditor* VstProcessor::createProductEditor (AudioProcessor& processor)
{
    return new AudioEditor (processor);
}

double VstProcessor::getTailLengthSeconds() const
{
    // JUCE's VST2 wrapper tells the host "no sound in stop" whenever the tail
    // is exactly 0 seconds. A tail far below one sample keeps that flag clear
    // and still reports 0 samples.
    return std::numeric_limits<double>::min();
}

juce::pointer_sized_int VstProcessor::handleVstPluginCanDo (juce::int32, juce::pointer_sized_int, void* ptr, float)
{
    if (ptr == nullptr)
        return 0;

    const auto* question = static_cast<const char*> (ptr);

    for (const char* yes : { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents",
                             "receiveVstTimeInfo", "conformsToWindowRules" })
        if (std::strcmp (question, yes) == 0)
            return 1;

    for (const char* no : { "sendVstEvents", "sendVstMidiEvent", "sendVstMidiEvents", "openCloseAnyThread" })
        if (std::strcmp (question, no) == 0)
            return -1;

    return 0;
}

juce::pointer_sized_int VstProcessor::handleVstManufacturerSpecific (juce::int32 index, juce::pointer_sized_int value,
                                                                    void* ptr, float)
{
    if (index != VstEntry::processorQueryIndex || value != VstEntry::processorQueryValue || ptr == nullptr)
        return 0;

    *static_cast<VstProcessor**> (ptr) = this;
    return 1;
}

} // namespace zb
