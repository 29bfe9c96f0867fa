#pragma once

#include "editor/base/Control.h"

namespace zb
{

// The hot spot on the maker's logo of the background: highlighted and
// explained in the info box while the pointer is over it, and a click on it
// opens the about overlay.
//
// Threads: message thread only.
class SplashClickArea : public Control
{
public:
    static const juce::String hoverText;

    // Places itself on the logo, the size of its highlight picture.
    SplashClickArea (ControlEditor& editor, juce::Component& splash, const juce::String& helpText);
    ~SplashClickArea() override;

    bool isHovered() const noexcept { return hovered; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    // Opens the overlay only for a release inside the hot spot: a press
    // dragged off it and released elsewhere is no click, as with buttons.
    void mouseUp (const juce::MouseEvent& event) override;

    void paint (juce::Graphics& g) override;

private:
    juce::Component& splash;
    juce::Image image;
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplashClickArea)
};

} // namespace zb
