#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace zb::imagegen
{

// One picture of resources/images: its name (the file is NAME.png) and pixels.
struct NamedImage
{
    juce::String name;
    juce::Image image;
};

// Every picture the editor embeds, drawn afresh.
std::vector<NamedImage> drawAllImages();

// PNG bytes of a picture as the generator writes them.
juce::MemoryBlock encodePng (const juce::Image&);

// The background with every control drawn in place and its bounds outlined,
// for looking at the layout.
juce::Image layoutSnapshot (bool outlines);

} // namespace zb::imagegen
