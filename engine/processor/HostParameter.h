#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zb
{

class AudioProcessorBase;

// The host's view of one registered parameter. It keeps no value of its own:
// every call goes to the processor's registry operations, so the host, the
// editor, MIDI and program loads all meet in setParameterValue.
//
// Threads: JUCE's wrappers call these from the host's threads without a lock
// (setValue from automation on the audio thread); the processor's operations
// are safe for that.
class HostParameter : public juce::AudioProcessorParameter
{
public:
    HostParameter (AudioProcessorBase& owner, int registryIndex);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    juce::String getText (float value, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

    const int index;

private:
    AudioProcessorBase& processor;

    JUCE_DECLARE_NON_COPYABLE (HostParameter)
};

} // namespace zb
