/*
 * Draws a button from one frame of a vertical picture strip: the constructor sizes the button to
 * one frame, and paintButton asks frameY where the current state's frame starts.
 */
#include "editor/controls/Button.h"

namespace zb
{

Button::Button (const void* imageData, int imageSize, int frames, bool toggle)
    : juce::Button ("zb::Button"),
      image (juce::ImageCache::getFromMemory (imageData, imageSize)),
      numFrames (juce::jmax (1, frames)),
      isToggle (toggle)
{
    setClickingTogglesState (isToggle);
    setToggleState (true, juce::dontSendNotification);
    setSize (image.getWidth(), image.getHeight() / numFrames);
}

Button::~Button() = default;

int Button::frameY (bool toggle, int frames, int imageHeight, bool toggleOn, bool over, bool pressed) noexcept
{
    const int frameHeight = imageHeight / frames;

    if (toggle)
    {
        // A 4-frame toggle strip runs on, on hover, off, off hover: off under the pointer in a
        // 200-pixel strip starts at (2 + 1) * 200 / 4 = 150.
        if (frames == 4)
            return ((toggleOn ? 0 : 2) + (over ? 1 : 0)) * imageHeight / 4;

        return toggleOn ? 0 : frameHeight;
    }

    if (! over)
        return 0;

    // Only a 3-frame strip has a pressed frame; with any other count, a pressed button shows its
    // hover frame.
    if (pressed && frames == 3)
        return 2 * imageHeight / 3;

    return frameHeight;
}

void Button::paintButton (juce::Graphics& g, bool over, bool pressed)
{
    const int frameHeight = image.getHeight() / numFrames;
    const int y = frameY (isToggle, numFrames, image.getHeight(), getToggleState(), over, pressed);

    g.drawImage (image, 0, 0, image.getWidth(), frameHeight, 0, y, image.getWidth(), frameHeight, false);
}

} // namespace zb
