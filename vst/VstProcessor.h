#pragma once

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/product/AudioProcessor.h"

namespace zb
{

// The product's processor as the VST2-format plug-in creates it: with its
// editor, and with what JUCE's VST2 wrapper needs beyond the engine (the
// capability answers it leaves to the plug-in, and a tail that keeps it from
// promising silence).
//
// Threads: as the product processor; the capability answers are constant and
// may be asked from any thread. `hostEditorExists` is the VST2 entry's, written
// and read by the host's editor and close calls.
class VstProcessor : public AudioProcessor, public juce::VSTCallbackHandler
{
public:
    VstProcessor();
    ~VstProcessor() override = default;

    // The editor the plug-in opens.
    static juce::AudioProcessorEditor* createProductEditor (AudioProcessor& processor);

    double getTailLengthSeconds() const override;

    // The host's capability questions that JUCE's VST2 wrapper does not
    // answer itself: yes (1), no (-1) or don't know (0).
    juce::pointer_sized_int handleVstPluginCanDo (juce::int32 index, juce::pointer_sized_int value, void* ptr, float opt) override;
    // Answers the VST2 entry's question for the processor behind an effect
    // record (VstEntry); nothing else.
    juce::pointer_sized_int handleVstManufacturerSpecific (juce::int32 index, juce::pointer_sized_int value, void* ptr, float opt) override;

    // Whether JUCE's wrapper holds an editor: effEditGetRect or effEditOpen
    // made one, effEditClose ended it.
    std::atomic<bool> hostEditorExists { false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VstProcessor)
};

} // namespace zb
