#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "TestSink.h"
#include "engine/processor/AudioProcessorBase.h"

namespace zb::test
{

// An editor that attaches to its processor the way the product editor does:
// its queue (a TestSink) is linked as the constructor's last step and
// unlinked as the destructor's first, so the processor never pushes into a
// queue that is going away.
class TestEditor : public juce::AudioProcessorEditor, public TestSink
{
public:
    explicit TestEditor (AudioProcessorBase& owner)
        : juce::AudioProcessorEditor (owner), processor (owner)
    {
        setSize (513, 663);
        processor.setParameterSink (this);
    }

    ~TestEditor() override
    {
        processor.setParameterSink (nullptr);
    }

private:
    AudioProcessorBase& processor;
};

} // namespace zb::test
