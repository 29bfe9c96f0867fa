#pragma once

#include "editor/base/MouseMovable.h"

namespace zb
{

// A rotary knob drawn from a film strip of 36-pixel frames stacked top to
// bottom (frame 0 = value 0), with a second strip of the same layout for the
// disabled state. Dragged vertically like every MouseMovable.
//
// Threads: message thread only.
class Knob : public MouseMovable
{
public:
    static constexpr int frameHeight = 36;

    // Without disabled image data the knob draws nothing while disabled.
    Knob (ControlHost& editor, int parameterIndex,
          const void* imageData, int imageSize,
          const void* disabledImageData, int disabledImageSize,
          const juce::String& helpText, float defaultValue);
    ~Knob() override;

    // Repaints only when the value moves the knob to another frame, so the
    // timer's deliveries of an unchanged value cost nothing.
    void setFloatValue (float newValue) override;

    void paint (juce::Graphics& g) override;
    void enablementChanged() override;

    int getNumFrames() const noexcept   { return numFrames; }
    int getFrameOffset() const noexcept { return frameOffset; }

private:
    juce::Image image;
    juce::Image disabledImage;
    int numFrames;
    int frameOffset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};

} // namespace zb
