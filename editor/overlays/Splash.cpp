/*
 * Draws the about picture centred on a dark veil the size of the background. A mouse release while
 * closeOnClick is set hides the overlay and makes the background visible again.
 */
#include "editor/overlays/Splash.h"

#include "editor/look/Font.h"
#include "editor/look/Palette.h"
#include "resources/EditorImages.h"

namespace zb
{

Splash::Splash (ControlEditor& editor, juce::Component& background)
    : Control (editor, {}),
      companion (background),
      image (juce::ImageCache::getFromMemory (images::aboutImage, images::aboutImageSize)),
      captionLabel (Font::textSize, {})
{
    setSize (companion.getWidth(), companion.getHeight());

    captionLabel.setBounds (0, 0, getWidth(), 16);
    captionLabel.setJustificationType (juce::Justification::centredBottom);
    captionLabel.setTextColour (highlightColour);
    // The caption lies on the overlay: a click on it closes the overlay too.
    captionLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (captionLabel);

    setOpaque (false);
    // Slightly translucent as a whole, on top of the veil's own alpha.
    setAlpha (0.98f);
}

Splash::~Splash() = default;

void Splash::mouseUp (const juce::MouseEvent&)
{
    if (closeOnClick)
    {
        setVisible (false);
        companion.setVisible (true);
    }
}

void Splash::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xEB000000));
    // Centred by integer division; a picture larger than the overlay gets negative offsets and is
    // cropped.
    g.drawImageAt (image, (getWidth() - image.getWidth()) / 2, (getHeight() - image.getHeight()) / 2);
}

} // namespace zb
