#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zb
{

// A text in one of the product's fonts, at the bottom left of its box, never
// squeezed to fit and without a border. A change of its enabled state does
// not repaint it, nor fade it: the controls that hold labels choose their
// colours, disabled ones included.
//
// Threads: message thread only.
class Label : public juce::Label
{
public:
    Label (int fontType, const juce::String& text);
    ~Label() override;

    void setTextColour (juce::Colour colour);

    void enablementChanged() override;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Label)
};

} // namespace zb
