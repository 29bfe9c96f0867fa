#pragma once

#include "editor/base/Control.h"
#include "editor/controls/Label.h"

namespace zb
{

// The about overlay: the about picture over the whole editor on a dark,
// nearly opaque veil. A click anywhere on it closes it.
//
// Threads: message thread only.
class Splash : public Control
{
public:
    // Takes the size of `companion` (the background), which it makes visible
    // again when it closes.
    Splash (ControlEditor& editor, juce::Component& companion);
    ~Splash() override;

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    Label& getCaption() noexcept { return captionLabel; }

private:
    juce::Component& companion;
    juce::Image image;
    bool closeOnClick = true;
    Label captionLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Splash)
};

} // namespace zb
