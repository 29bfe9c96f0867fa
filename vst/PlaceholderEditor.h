#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zb
{

// Stands in for the product editor until it exists: an empty window of the
// editor's size, so hosts lay out and open the plug-in as they will later.
class PlaceholderEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int width = 513;
    static constexpr int height = 663;

    explicit PlaceholderEditor (juce::AudioProcessor& owner);
    ~PlaceholderEditor() override = default;

    void paint (juce::Graphics& g) override;
};

} // namespace zb
