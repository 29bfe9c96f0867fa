#include "editor/look/Font.h"

#include "resources/EmbeddedResources.h"

namespace zb
{

namespace
{
    constexpr float heights[] = { 10.0f, 11.4f, 13.8f, 14.8f };
}

float Font::heightFor (int sizeType) noexcept
{
    return heights[juce::jlimit (0, 3, sizeType)];
}

juce::Typeface::Ptr Font::getTypeface()
{
    // Created on first use rather than at library load: the typeface is
    // FreeType's through JUCE, and JUCE may not be set up while static objects
    // are built.
    static const juce::Typeface::Ptr typeface
        = juce::Typeface::createSystemTypefaceFor (resources::dejaVuSansTypeface,
                                                   (size_t) resources::dejaVuSansTypefaceSize);
    return typeface;
}

juce::Font Font::make (int sizeType, int styleFlags)
{
    juce::Font font (getTypeface());
    font.setHeight (heightFor (sizeType));
    font.setUnderline ((styleFlags & juce::Font::underlined) != 0);
    return font;
}

} // namespace zb
