#pragma once

#include "editor/base/Control.h"

namespace zb
{

// The editor's background: the panel picture with its fixed labels and
// section frames, and the parent of every control.
//
// Threads: message thread only.
class ImagePanel : public Control
{
public:
    // Takes the picture's size.
    explicit ImagePanel (ControlEditor& editor);
    ~ImagePanel() override;

    void paint (juce::Graphics& g) override;

private:
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImagePanel)
};

} // namespace zb
