#pragma once

#include <juce_graphics/juce_graphics.h>

// The large pictures: the panel behind every control, the about overlay and
// the lit logo.
namespace zb::imagegen
{

juce::Image background();
juce::Image about();
juce::Image logoHighlight();

} // namespace zb::imagegen
