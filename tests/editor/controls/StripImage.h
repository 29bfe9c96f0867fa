#pragma once

#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

namespace zb::test
{

// PNG bytes of a strip of equal frames stacked from top to bottom, each filled
// with its own colour, so a snapshot shows which frame was drawn.
inline juce::MemoryBlock stripPng (int width, int frameHeight, const std::vector<juce::Colour>& frameColours)
{
    juce::Image image (juce::Image::ARGB, width, frameHeight * (int) frameColours.size(), true);

    {
        juce::Graphics g (image);

        for (size_t i = 0; i < frameColours.size(); ++i)
        {
            g.setColour (frameColours[i]);
            g.fillRect (0, (int) i * frameHeight, width, frameHeight);
        }
    }

    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

inline const std::vector<juce::Colour>& frameColours()
{
    static const std::vector<juce::Colour> colours { juce::Colour (0xffff0000), juce::Colour (0xff00ff00),
                                                     juce::Colour (0xff0000ff), juce::Colour (0xffffff00) };
    return colours;
}

// The colour at the centre of what a component paints.
inline juce::Colour centreColour (juce::Component& component)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds());
    return image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
}

} // namespace zb::test
