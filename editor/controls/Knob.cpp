/*
 * Draws a rotary knob from a film strip, choosing the frame that matches the parameter value. A
 * second strip is used while the knob is disabled. It repaints only when a new value moves it to
 * another frame, or when its enablement changes.
 */
#include "editor/controls/Knob.h"

#include "editor/controls/KnobFrames.h"

namespace zb
{

namespace
{
    // Missing data gives an invalid image, which paint then skips instead of drawing.
    juce::Image imageFrom (const void* data, int size)
    {
        return data != nullptr && size > 0 ? juce::ImageCache::getFromMemory (data, size) : juce::Image();
    }
}

Knob::Knob (ControlHost& editor, int index,
            const void* imageData, int imageSize,
            const void* disabledImageData, int disabledImageSize,
            const juce::String& help, float defaultValue)
    : MouseMovable (editor, index, help, defaultValue, false, false),
      image (imageFrom (imageData, imageSize)),
      disabledImage (imageFrom (disabledImageData, disabledImageSize)),
      numFrames (image.getHeight() / frameHeight)
{
    setSize (image.getWidth(), frameHeight);
}

Knob::~Knob() = default;

void Knob::setFloatValue (float newValue)
{
    // Compares with the stored value before the base call replaces it.
    const bool changed = newValue != value;
    MouseMovable::setFloatValue (newValue);

    if (! changed)
        return;

    // The frame index becomes a pixel offset into the strip: frame 17 starts at 17 * 36 = 612.
    const int offset = KnobFrames::frameForValue (newValue, numFrames) * frameHeight;

    if (offset != frameOffset)
    {
        frameOffset = offset;
        repaint();
    }
}

void Knob::paint (juce::Graphics& g)
{
    const auto& strip = isEnabled() ? image : disabledImage;

    if (strip.isValid())
        g.drawImage (strip, 0, 0, strip.getWidth(), frameHeight,
                     0, frameOffset, strip.getWidth(), frameHeight, false);
}

void Knob::enablementChanged()
{
    // Repaints so that paint picks the other strip.
    repaint();
}

} // namespace zb
