#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zb
{

// The look of the editor's menus and their popups. Menus draw their face from
// their own picture strip (MenuImageSource); the popup is a dark rounded panel
// with 18-pixel items in the product font and the tick picture on ticked items.
// Everything else keeps JUCE's LookAndFeel_V2 defaults.
//
// Threads: message thread only.
class Layout : public juce::LookAndFeel_V2
{
public:
    Layout();
    ~Layout() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                            bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // A menu's text in the colour its enablement chose, whole.
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // A label's text and outline in their own colours, enabled or not. JUCE's
    // label drawing halves a disabled label's alpha, which would draw the
    // disabled colours at half their level: those colours are already the
    // disabled look. The product's labels paint through this as well.
    static void drawLabelInItsColours (juce::Graphics&, juce::Label&);

    // No shadow under popups or any other window of this look.
    std::unique_ptr<juce::DropShadower> createDropShadowerForComponent (juce::Component&) override;
    int getMenuWindowFlags() override;

    // The menu text colour for a box: labelColour while it and all its parents
    // are enabled, disabledLabelColour otherwise.
    static juce::Colour menuTextColourFor (const juce::Component& box);

    // Gives the box the text colour its enablement calls for. A menu calls this
    // from enablementChanged (JUCE calls that for a parent's change too):
    // setting a combo box colour rebuilds its label, which must not happen
    // while it paints.
    static void updateMenuTextColour (juce::ComboBox& box);

    const juce::Image& getTickImage() const noexcept { return tickImage; }

private:
    juce::Image tickImage;
    juce::DrawableImage tickDrawable;

    JUCE_DECLARE_NON_COPYABLE (Layout)
};

} // namespace zb
