#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zb
{

// What the look needs to draw a menu's face: its picture strip and the y of the
// frame for its current state (normal, hover, disabled...). The menus implement
// it; Layout::drawComboBox draws the frame and nothing else.
//
// Threads: message thread only.
class MenuImageSource
{
public:
    virtual ~MenuImageSource() = default;

    virtual juce::Image getImage() const = 0;
    virtual int getFrameOffset() const = 0;
};

} // namespace zb
