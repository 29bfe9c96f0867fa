#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/look/MenuImageSource.h"

namespace zb
{

// A combo box whose face is a frame of a picture strip: normal and hover, and
// with 4 frames also disabled and disabled under the pointer. The editor's
// Layout draws the face from getImage and getFrameOffset. Items get the ids
// 1, 2, 3... in the order they are added.
//
// Threads: message thread only.
class Menu : public juce::ComboBox,
             public MenuImageSource
{
public:
    // numFrames below 1 counts as 1.
    Menu (const void* imageData, int imageSize, int numFrames);
    ~Menu() override;

    using juce::ComboBox::addItem;
    void addItem (const juce::String& text);

    // Picks the frame for the hover and enabled state and repaints.
    void updateFrame();

    juce::Image getImage() const override { return image; }
    int getFrameOffset() const override   { return frameOffset; }
    int getNumFrames() const noexcept     { return numFrames; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    // Also called when a parent's enablement changes: the frame and the text
    // colour follow.
    void enablementChanged() override;

private:
    juce::Image image;
    const int numFrames;
    int frameOffset = 0;
    bool hover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Menu)
};

} // namespace zb
