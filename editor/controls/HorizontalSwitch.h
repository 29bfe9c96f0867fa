#pragma once

#include "editor/base/AudioControl.h"
#include "editor/controls/SwitchPositions.h"

namespace zb
{

// A ten-position switch drawn from one image of ten frames side by side
// (frame n shows position n selected). Pressing, dragging or releasing along
// its height selects a position; the position shown changes only when the
// parameter's step comes back from the processor.
//
// Threads: message thread only.
class HorizontalSwitch : public AudioControl
{
public:
    static constexpr int numPositions = 10;

    HorizontalSwitch (ControlHost& editor, int parameterIndex, const juce::String& helpText);
    ~HorizontalSwitch() override;

    int positionForValue (float value) const noexcept { return positions.positionForValue (value); }
    int getPosition() const noexcept                  { return position; }

    void setIntValue (int step) override;

    // Both send the value under the pointer when it selects another position
    // than the one shown; until the processor's step comes back, every such
    // drag event sends it again.
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    void paint (juce::Graphics& g) override;

private:
    void selectAt (const juce::MouseEvent& event);

    juce::Image image;
    int position = 0;
    int frameSize;
    SwitchPositions positions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSwitch)
};

} // namespace zb
