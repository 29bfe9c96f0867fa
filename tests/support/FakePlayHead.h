#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace zb::test
{

// A host transport that reports whatever the test sets.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setTimeInSeconds (seconds);
        info.setIsPlaying (playing);
        return info;
    }

    double bpm = 120.0;
    double ppq = 0.0;
    double seconds = 0.0;
    bool playing = true;
};

} // namespace zb::test
