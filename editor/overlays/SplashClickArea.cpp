/*
 * The hot spot on the background logo. Entering it draws the highlight picture and posts the hover
 * text to the info box. Leaving it clears the highlight and posts an info-end. A release inside it
 * makes the about overlay visible.
 */
#include "editor/overlays/SplashClickArea.h"

#include "editor/look/PanelLayout.h"
#include "engine/events/EventIds.h"
#include "resources/EditorImages.h"

namespace zb
{

const juce::String SplashClickArea::hoverText = "Click for additional information.";

SplashClickArea::SplashClickArea (ControlEditor& editor, juce::Component& overlay, const juce::String& help)
    : Control (editor, help),
      splash (overlay),
      image (juce::ImageCache::getFromMemory (images::logoHighlightImage, images::logoHighlightImageSize))
{
    // On the maker's logo of the background picture.
    setBounds (panel::logoClickArea.x, panel::logoClickArea.y, image.getWidth(), image.getHeight());
}

SplashClickArea::~SplashClickArea() = default;

void SplashClickArea::mouseEnter (const juce::MouseEvent& event)
{
    // The base handler runs first, so whatever Control does on enter still happens.
    Control::mouseEnter (event);
    hovered = true;
    repaint();
    postString (StringId::info, hoverText);
}

void SplashClickArea::mouseExit (const juce::MouseEvent& event)
{
    // Runs the base handler first, as on enter, then clears the highlight and the info text.
    Control::mouseExit (event);
    hovered = false;
    repaint();
    postString (StringId::infoEnd, {});
}

void SplashClickArea::mouseUp (const juce::MouseEvent& event)
{
    const auto at = event.getEventRelativeTo (this).getPosition();

    // A press dragged off the left edge and released at (-3, 5) falls outside the local bounds, so
    // it opens nothing.
    if (getLocalBounds().contains (at))
        splash.setVisible (true);
}

void SplashClickArea::paint (juce::Graphics& g)
{
    if (hovered)
        g.drawImageAt (image, 0, 0);
}

} // namespace zb
