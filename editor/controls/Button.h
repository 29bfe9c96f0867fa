#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zb
{

// A button drawn from a picture strip of 2, 3 or 4 frames stacked from top to
// bottom: a plain button shows its normal, hover and pressed frames, a toggle
// its on and off frames (with hover frames when it has 4). Every button starts
// with its toggle state on.
//
// Threads: message thread only.
class Button : public juce::Button
{
public:
    // numFrames below 1 counts as 1.
    Button (const void* imageData, int imageSize, int numFrames, bool isToggle);
    ~Button() override;

    // The y in the strip of the frame for a state.
    static int frameY (bool isToggle, int numFrames, int imageHeight, bool toggleOn, bool over, bool pressed) noexcept;

    const juce::Image& getImage() const noexcept { return image; }
    int getNumFrames() const noexcept { return numFrames; }
    bool isToggleButton() const noexcept { return isToggle; }

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Image image;
    const int numFrames;
    const bool isToggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Button)
};

} // namespace zb
