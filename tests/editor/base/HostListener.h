/*
 * Records the parameter value and gesture notifications an AudioProcessor sends its listeners as
 * text lines, so tests can compare whole sequences at once. Processor-change notices are ignored,
 * and gestures() filters the log down to begins and ends in recorded order.
 */
#pragma once

#include <string>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

namespace zb::test
{

// Hears what the processor tells the host, as lines of text: "value 14 0.55",
// "begin 14", "end 14".
struct HostListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // juce::String (value, 2) keeps two decimals, so 0.55 at index 14 is recorded as "value 14
        // 0.55".
        calls.push_back ("value " + std::to_string (index) + " " + juce::String (value, 2).toStdString());
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        calls.push_back ("begin " + std::to_string (index));
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        calls.push_back ("end " + std::to_string (index));
    }

    // The begins and ends alone.
    std::vector<std::string> gestures() const
    {
        std::vector<std::string> result;

        for (const auto& call : calls)
            if (call.rfind ("value ", 0) != 0)
                result.push_back (call);

        return result;
    }

    std::vector<std::string> calls;
};

} // namespace zb::test
