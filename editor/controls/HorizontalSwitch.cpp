/*
 * Shows one of ten positions as a frame cut from a single image strip. A drag or a release sends
 * the position under the pointer as a parameter edit. The frame shown changes only through
 * setIntValue, when the processor's step comes back.
 */
#include "editor/controls/HorizontalSwitch.h"

#include "resources/EditorImages.h"

namespace zb
{

// The frame width is the strip width divided by numPositions: a 400-pixel strip gives 40-pixel
// frames and a control 40 pixels wide.
HorizontalSwitch::HorizontalSwitch (ControlHost& editor, int index, const juce::String& help)
    : AudioControl (editor, index, help, false, true),
      image (juce::ImageCache::getFromMemory (images::waveSwitchImage, images::waveSwitchImageSize)),
      frameSize (image.getWidth() / numPositions),
      positions (numPositions, frameSize, image.getHeight())
{
    setSize (frameSize, image.getHeight());
}

HorizontalSwitch::~HorizontalSwitch() = default;

void HorizontalSwitch::setIntValue (int step)
{
    // Repaints only on a real change, so repeated deliveries of the same step draw nothing.
    if (step != position)
    {
        position = step;
        repaint();
    }
}

void HorizontalSwitch::mouseDrag (const juce::MouseEvent& event)
{
    selectAt (event);
}

void HorizontalSwitch::mouseUp (const juce::MouseEvent& event)
{
    selectAt (event);
}

void HorizontalSwitch::selectAt (const juce::MouseEvent& event)
{
    // Converts to this control's own coordinates before asking which value lies under the pointer.
    const auto at = event.getEventRelativeTo (this).getPosition();
    const auto value = positions.valueAt (at.x, at.y, getHeight());

    // Sends nothing outside every position, or when the pointer is over the position already
    // shown.
    if (! value.has_value() || positions.positionForValue (*value) == position)
        return;

    // Brackets the single edit as one gesture for the host.
    beginParameterEdit();
    editParameter (*value);
    endParameterEdit();
}

void HorizontalSwitch::paint (juce::Graphics& g)
{
    // The source rectangle starts at position * frameSize: position 3 with 40-pixel frames draws
    // the strip from x = 120.
    g.drawImage (image, 0, 0, frameSize, image.getHeight(),
                 position * frameSize, 0, frameSize, image.getHeight(), false);
}

} // namespace zb
