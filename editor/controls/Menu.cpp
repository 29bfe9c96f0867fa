/*
 * Implements a combo box whose face is one frame of a picture strip. updateFrame turns the hover
 * and enabled state into a pixel offset, which Layout reads to draw the face.
 */
#include "editor/controls/Menu.h"

#include "editor/look/Layout.h"

namespace zb
{

Menu::Menu (const void* imageData, int imageSize, int frames)
    : juce::ComboBox ("Menu"),
      image (juce::ImageCache::getFromMemory (imageData, imageSize)),
      numFrames (juce::jmax (1, frames))
{
    // Each frame is the strip height divided by the frame count: an 80-pixel strip of 4 frames
    // gives a 20-pixel-high menu.
    setSize (image.getWidth(), image.getHeight() / numFrames);
}

Menu::~Menu() = default;

void Menu::addItem (const juce::String& text)
{
    // Numbering starts at 1 because JUCE's ComboBox treats id 0 as no selection.
    juce::ComboBox::addItem (text, getNumItems() + 1);
}

void Menu::updateFrame()
{
    frameOffset = hover ? image.getHeight() / numFrames : 0;

    // With 4 frames, disabled adds half the strip: hovered and disabled in an 80-pixel strip gives
    // 20 + 40 = 60. With 1 or 2 frames a disabled menu keeps its normal frames.
    if (! isEnabled() && numFrames == 4)
        frameOffset += image.getHeight() / 2;

    repaint();
}

void Menu::mouseEnter (const juce::MouseEvent& event)
{
    // The ComboBox's own handling runs first; only after it is the hover flag updated.
    juce::ComboBox::mouseEnter (event);
    hover = true;
    updateFrame();
}

void Menu::mouseExit (const juce::MouseEvent& event)
{
    juce::ComboBox::mouseExit (event);
    hover = false;
    updateFrame();
}

void Menu::enablementChanged()
{
    // The frame and text colour are updated after the ComboBox base has handled the change.
    juce::ComboBox::enablementChanged();
    Layout::updateMenuTextColour (*this);
    updateFrame();
}

} // namespace zb
