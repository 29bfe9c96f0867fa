/*
 * Loads the background picture from the embedded resources through the image cache, sizes the
 * panel to it, and draws it unscaled at the top left on every paint.
 */
#include "editor/overlays/ImagePanel.h"

#include "resources/EditorImages.h"

namespace zb
{

ImagePanel::ImagePanel (ControlEditor& editor)
    : Control (editor, {}),
      image (juce::ImageCache::getFromMemory (images::backgroundImage, images::backgroundImageSize))
{
    setSize (image.getWidth(), image.getHeight());
    setOpaque (true);
}

ImagePanel::~ImagePanel() = default;

void ImagePanel::paint (juce::Graphics& g)
{
    g.drawImageAt (image, 0, 0);
}

} // namespace zb
