/*
 * Gives the placeholder editor its fixed size and paints its whole area one solid colour.
 */
#include "vst/PlaceholderEditor.h"

namespace zb
{

PlaceholderEditor::PlaceholderEditor (juce::AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    setSize (width, height);
}

void PlaceholderEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202020));
}

} // namespace zb
