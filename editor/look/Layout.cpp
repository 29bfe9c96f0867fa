#include "editor/look/Layout.h"

#include "editor/look/Font.h"
#include "editor/look/MenuImageSource.h"
#include "editor/look/Palette.h"
#include "resources/EditorImages.h"

namespace zb
{

Layout::Layout()
{
    // The popup background colour is never painted as such (the background is
    // drawn below); being translucent it keeps the popup window non-opaque, so
    // its rounded corners show what lies under them.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour ((juce::uint8) 200, (juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 76));
    setColour (juce::PopupMenu::headerTextColourId, disabledHighlightColour);
    setColour (juce::PopupMenu::textColourId, valueColour);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, highlightShadeColour);

    tickImage = juce::ImageCache::getFromMemory (images::tickImage, images::tickImageSize);
    tickDrawable.setImage (tickImage);
}

Layout::~Layout() = default;

void Layout::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;

    g.setColour (juce::Colour (0xE6111111));
    g.fillRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 5.0f);

    g.setColour (juce::Colour (0xCC0A0A0A));
    g.drawRoundedRectangle (1.5f, 1.5f, w - 3.0f, h - 3.0f, 5.0f, 4.0f);

    g.setColour (labelColour.withAlpha ((juce::uint8) 230));
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 5.0f, 0.5f);
}

void Layout::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                                const juce::Drawable*, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        g.setColour (juce::Colour (0xE6737373));
        g.drawHorizontalLine (area.getY() + 1, (float) area.getX() + 1.0f, (float) area.getRight() - 1.0f);
        return;
    }

    // The tick picture replaces JUCE's tick mark; pictures given with items are
    // not part of this look and are never drawn.
    LookAndFeel_V2::drawPopupMenuItem (g, area, false, isActive, isHighlighted, false, hasSubMenu,
                                       text, shortcutKeyText,
                                       isTicked && tickImage.isValid() ? &tickDrawable : nullptr,
                                       textColour);
}

juce::Font Layout::getPopupMenuFont()
{
    return Font::make (Font::textSize);
}

void Layout::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                        int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        LookAndFeel_V2::getIdealPopupMenuItemSize (text, true, standardMenuItemHeight, idealWidth, idealHeight);
        idealHeight = 3;
        return;
    }

    // The items keep the popup font's own height whatever height the menu asks
    // for (a combo box asks for its label's height, 13).
    const auto font = getPopupMenuFont();
    idealHeight = juce::roundToInt (font.getHeight() * 1.3f);
    idealWidth = font.getStringWidth (text) + 28;
}

juce::Colour Layout::menuTextColourFor (const juce::Component& box)
{
    return box.isEnabled() ? labelColour : disabledLabelColour;
}

void Layout::updateMenuTextColour (juce::ComboBox& box)
{
    // Component::setColour calls colourChanged only when the value changes, and
    // the combo box's colourChanged hands the colour to its label.
    box.setColour (juce::ComboBox::textColourId, menuTextColourFor (box));
}

void Layout::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                           juce::ComboBox& box)
{
    if (auto* source = dynamic_cast<const MenuImageSource*> (&box))
        g.drawImage (source->getImage(), 0, 0, width, height, 0, source->getFrameOffset(), width, height, false);

    // A menu keeps its colour up to date from enablementChanged; one whose
    // colour is stale anyway is corrected after this paint, never during it.
    if (box.findColour (juce::ComboBox::textColourId) != menuTextColourFor (box))
    {
        juce::Component::SafePointer<juce::ComboBox> safeBox (&box);
        juce::MessageManager::callAsync ([safeBox]
        {
            if (safeBox != nullptr)
                updateMenuTextColour (*safeBox);
        });
    }
}

void Layout::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (1, 1, box.getWidth() - 4, box.getHeight() - 2);
    label.setFont (Font::make (Font::labelSize));
    label.setMinimumHorizontalScale (1.0f); // never squeezed; repaints only on a change
}

void Layout::drawLabel (juce::Graphics& g, juce::Label& label)
{
    drawLabelInItsColours (g, label);
}

void Layout::drawLabelInItsColours (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (! label.isBeingEdited())
    {
        auto& look = label.getLookAndFeel();
        const auto font = look.getLabelFont (label);
        const auto area = look.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());

        g.setColour (label.findColour (juce::Label::textColourId));
        g.setFont (font);
        g.drawFittedText (label.getText(), area, label.getJustificationType(),
                          juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());
    }

    g.setColour (label.findColour (juce::Label::outlineColourId));
    g.drawRect (label.getLocalBounds());
}

std::unique_ptr<juce::DropShadower> Layout::createDropShadowerForComponent (juce::Component&)
{
    return nullptr;
}

int Layout::getMenuWindowFlags()
{
    return 0;
}

} // namespace zb
