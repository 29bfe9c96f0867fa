/*
 * Tests the Layout look: popup menu item sizes, fonts, colours and shadows, the drawn popup
 * background, separators and ticks, combo boxes drawn from one frame of a picture strip, and a
 * menu's text colour following enablement. Helpers draw into transparent ARGB images and compare
 * or count pixels, with a tolerance for premultiplied storage. TestMenu gives the look a strip and
 * frame offset through MenuImageSource, as product menus do. Every test that attaches the look to
 * a component detaches it with setLookAndFeel (nullptr) before the look is destroyed.
 */
#include <gtest/gtest.h>

#include "editor/look/Font.h"
#include "editor/look/Layout.h"
#include "editor/look/MenuImageSource.h"
#include "editor/look/Palette.h"

using namespace zb;

namespace
{
    // A menu as the product's menus are: a combo box that gives the look its
    // picture strip and keeps its text colour in step with its enablement.
    class TestMenu : public juce::ComboBox,
                     public MenuImageSource
    {
    public:
        // The box is as wide as the strip and one frame high, so drawComboBox is asked to paint
        // exactly one frame; with fourColourStrip and 10 the box is 20 x 10.
        TestMenu (juce::Image stripToUse, int frameHeight)
            : strip (stripToUse)
        {
            setSize (strip.getWidth(), frameHeight);
        }

        juce::Image getImage() const override  { return strip; }
        // Returns the public frameOffset field, which the tests set directly; in these tests it is
        // the vertical pixel offset of the wanted frame, so 10 selects the second frame.
        int getFrameOffset() const override    { return frameOffset; }

        // The base handler runs first so the box's own state is updated before the colour is
        // chosen from it.
        void enablementChanged() override
        {
            juce::ComboBox::enablementChanged();
            Layout::updateMenuTextColour (*this);
        }

        // The combo box's text label is its first child component; the tests read the label's
        // colour through this.
        juce::Label& label() { return *dynamic_cast<juce::Label*> (getChildComponent (0)); }

        juce::Image strip;
        int frameOffset = 0;
    };

    // A strip of four 20 x 10 frames, each filled with its own colour.
    juce::Image fourColourStrip()
    {
        // A 20 x 40 image, cleared to transparent by the last argument, holds four frames stacked
        // vertically.
        juce::Image strip (juce::Image::ARGB, 20, 40, true);
        juce::Graphics g (strip);
        const juce::uint32 colours[] = { 0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0 };
        for (int i = 0; i < 4; ++i)
        {
            g.setColour (juce::Colour (colours[i]));
            // Frame i covers rows i * 10 to i * 10 + 9; frame 2, for example, fills rows 20 to 29
            // with 0xFF708090.
            g.fillRect (0, i * 10, 20, 10);
        }
        return strip;
    }

    // Draws a non-separator, active, unhighlighted item with the text "Item" and no shortcut,
    // optionally ticked and with an icon; the default 18-pixel height matches the ideal item
    // height.
    juce::Image drawItem (Layout& layout, bool ticked, const juce::Drawable* icon, int width = 120, int height = 18)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        layout.drawPopupMenuItem (g, { 0, 0, width, height }, false, true, false, ticked, false,
                                  "Item", {}, icon, nullptr);
        return image;
    }

    // Only a's dimensions are walked, so callers pass two images drawn at the same size.
    bool sameImages (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }

    // Pixels of an ARGB image are stored premultiplied: reading one back may
    // differ from what was drawn by one step per channel.
    bool near (juce::Colour c, juce::uint32 argb)
    {
        const juce::Colour e (argb);
        return std::abs (c.getAlpha() - e.getAlpha()) <= 1 && std::abs (c.getRed() - e.getRed()) <= 1
            && std::abs (c.getGreen() - e.getGreen()) <= 1 && std::abs (c.getBlue() - e.getBlue()) <= 1;
    }

    // Counts the pixels inside area for which test returns true; the area must lie within the
    // image.
    int countPixels (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += test (image.getPixelAt (x, y)) ? 1 : 0;
        return count;
    }
}

// The standard height passed in, even negative or zero, must not change the size the look asks
// for.
TEST (Layout, PopupItemSizesIgnoreTheStandardHeight)
{
    Layout layout;
    const auto font = Font::make (Font::textSize);

    for (const int standardHeight : { -1, 0, 13, 17, 24, 40 })
    {
        SCOPED_TRACE (standardHeight);
        int w = 0, h = 0;
        layout.getIdealPopupMenuItemSize ("Fixed Retrig.", false, standardHeight, w, h);
        // 13.8 x 1.3 = 17.94, which rounds to 18.
        EXPECT_EQ (h, 18);   // round (13.8 x 1.3)
        // Measured in the same font the look uses for items, plus 28 pixels of fixed room.
        EXPECT_EQ (w, font.getStringWidth ("Fixed Retrig.") + 28);

        // A separator is always 50 x 3, whatever the standard height.
        layout.getIdealPopupMenuItemSize ({}, true, standardHeight, w, h);
        EXPECT_EQ (w, 50);
        EXPECT_EQ (h, 3);
    }
}

TEST (Layout, PopupFontColoursAndNoShadow)
{
    Layout layout;

    EXPECT_FLOAT_EQ (layout.getPopupMenuFont().getHeight(), 13.8f);
    EXPECT_EQ (layout.getPopupMenuFont().getTypefacePtr().get(), Font::getTypeface().get());

    // The background is compared as a raw ARGB value, alpha included.
    EXPECT_EQ (layout.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0x4CC80000u);
    EXPECT_EQ (layout.findColour (juce::PopupMenu::headerTextColourId), disabledHighlightColour);
    EXPECT_EQ (layout.findColour (juce::PopupMenu::textColourId), valueColour);
    // This equals highlightShadeColour's value 0x80D2C39C, checked in the palette test.
    EXPECT_EQ (layout.findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0x80D2C39Cu);
    // The highlighted text colour is left as JUCE's V2 look gives it.
    EXPECT_EQ (layout.findColour (juce::PopupMenu::highlightedTextColourId),
               juce::LookAndFeel_V2().findColour (juce::PopupMenu::highlightedTextColourId));

    // Neither a shadower component nor a window shadow.
    juce::Component component;
    EXPECT_EQ (layout.createDropShadowerForComponent (component), nullptr);
    // Menu windows are created without the peer's drop-shadow flag.
    EXPECT_EQ (layout.getMenuWindowFlags() & juce::ComponentPeer::windowHasDropShadow, 0);

    EXPECT_EQ (layout.getTickImage().getWidth(), 10);
    EXPECT_EQ (layout.getTickImage().getHeight(), 10);
}

TEST (Layout, PopupBackgroundIsADarkRoundedPanel)
{
    Layout layout;
    juce::Image image (juce::Image::ARGB, 100, 60, true);
    {
        juce::Graphics g (image);
        layout.drawPopupMenuBackground (g, 100, 60);
    }

    // The corner pixel lies outside the rounded outline and stays fully transparent.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);         // rounded corner
    // The middle is filled with the panel colour, within one step per channel.
    EXPECT_TRUE (near (image.getPixelAt (50, 30), 0xE6111111));

    // At x = 2 the pixel is darker and more opaque than the fill; at x = 0 it is lighter.
    const auto border = image.getPixelAt (2, 30);               // the 4 px inner border
    EXPECT_LT (border.getRed(), 0x11);
    EXPECT_GT (border.getAlpha(), 0xE6);
    EXPECT_GT (image.getPixelAt (0, 30).getRed(), 0x60);       // the thin light outline
}

TEST (Layout, SeparatorIsOneGreyLineAtItsSecondRow)
{
    Layout layout;
    juce::Image image (juce::Image::ARGB, 50, 3, true);
    {
        juce::Graphics g (image);
        layout.drawPopupMenuItem (g, { 0, 0, 50, 3 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }

    // Only row 1 carries the line, near 0xE6737373.
    EXPECT_TRUE (near (image.getPixelAt (25, 1), 0xE6737373));
    EXPECT_EQ (image.getPixelAt (25, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (25, 2).getAlpha(), 0);
    // Column 0 stays transparent, so the line starts inset from the left edge.
    EXPECT_EQ (image.getPixelAt (0, 1).getAlpha(), 0);
}

TEST (Layout, TickedItemsShowTheTickImageAndOthersNoImage)
{
    Layout layout;
    juce::DrawableImage given;
    // A fully red 10 x 10 picture is passed as the item's icon.
    juce::Image red (juce::Image::ARGB, 10, 10, true);
    red.clear (red.getBounds(), juce::Colours::red);
    given.setImage (red);

    const auto plain = drawItem (layout, false, nullptr);
    const auto ticked = drawItem (layout, true, nullptr);
    const auto givenImage = drawItem (layout, false, &given);
    const auto tickedWithImage = drawItem (layout, true, &given);

    // The icon place is left of the text: (height x 5/4) wide.
    const juce::Rectangle<int> iconArea (0, 0, 22, 18);
    auto isGold = [] (juce::Colour c) { return c.getAlpha() > 128 && c.getRed() > 150 && c.getBlue() < 140; };
    auto isRed = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 60; };

    // With an 18-pixel item, 18 x 5/4 = 22.5 gives the 22-wide area; more than five gold pixels
    // there show the tick picture was drawn.
    EXPECT_GT (countPixels (ticked, iconArea, isGold), 5);
    EXPECT_EQ (countPixels (plain, iconArea, isGold), 0);
    // An unticked item leaves the whole icon area transparent.
    EXPECT_EQ (countPixels (plain, iconArea, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);

    // A picture given with an item is never drawn, ticked or not.
    EXPECT_EQ (countPixels (givenImage, iconArea, isRed), 0);
    // Passing an icon changes no pixel of the drawn item.
    EXPECT_TRUE (sameImages (givenImage, plain));
    EXPECT_TRUE (sameImages (tickedWithImage, ticked));

    // And the tick is the picture, not JUCE's tick mark in the text colour.
    auto isText = [] (juce::Colour c) { return c.getAlpha() > 200 && std::abs (c.getRed() - c.getBlue()) < 8 && c.getRed() > 150; };
    // valueColour, 0xFFD2D2D2, has red equal to blue and red above 150, so any text-coloured tick
    // mark would be counted here.
    EXPECT_EQ (countPixels (ticked, iconArea, isText), 0);
}

TEST (Layout, ComboBoxDrawsTheCurrentFrameAtTheBoxSize)
{
    Layout layout;
    TestMenu menu (fourColourStrip(), 10);
    menu.setLookAndFeel (&layout);

    // Offsets 0, 10, 20 and 30 select the four frames and their fill colours.
    for (const auto& [offset, argb] : { std::pair<int, juce::uint32> { 0, 0xFF102030 }, { 10, 0xFF405060 },
                                        { 20, 0xFF708090 }, { 30, 0xFFA0B0C0 } })
    {
        menu.frameOffset = offset;
        juce::Image image (juce::Image::ARGB, 30, 20, true);
        {
            juce::Graphics g (image);
            // The box is 20 x 10, drawn into a larger 30 x 20 image to reveal any drawing outside
            // it.
            layout.drawComboBox (g, menu.getWidth(), menu.getHeight(), false, 0, 0, 0, 0, menu);
        }

        // (0, 0) and (19, 9) are the box's opposite corner pixels and must carry the frame's exact
        // colour.
        EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), argb) << offset;
        EXPECT_EQ (image.getPixelAt (19, 9).getARGB(), argb) << offset;
        // Pixels just right of and just below the box stay transparent, so the frame is not scaled
        // up.
        EXPECT_EQ (image.getPixelAt (20, 5).getAlpha(), 0) << offset;   // no scaling beyond the box
        EXPECT_EQ (image.getPixelAt (5, 10).getAlpha(), 0) << offset;
    }

    menu.setLookAndFeel (nullptr);
}

TEST (Layout, MenuTextColourFollowsItsOwnAndItsParentsEnablement)
{
    Layout layout;
    juce::Component parent;
    TestMenu menu (fourColourStrip(), 10);
    menu.setLookAndFeel (&layout);
    // A child of parent, so the parent's enablement also decides the menu's.
    parent.addAndMakeVisible (menu);
    // Sets the starting colour, since no enablement change has happened yet.
    Layout::updateMenuTextColour (menu);

    auto shown = [&menu] { return menu.label().findColour (juce::Label::textColourId); };
    EXPECT_EQ (shown(), labelColour);

    menu.setEnabled (false);
    EXPECT_EQ (shown(), disabledLabelColour);
    menu.setEnabled (true);
    EXPECT_EQ (shown(), labelColour);

    // Disabling the parent must reach the child's enablementChanged for the colour to follow.
    parent.setEnabled (false);
    EXPECT_EQ (shown(), disabledLabelColour);
    // The static query gives the same colour as the one shown.
    EXPECT_EQ (Layout::menuTextColourFor (menu), disabledLabelColour);
    parent.setEnabled (true);
    EXPECT_EQ (shown(), labelColour);

    menu.setLookAndFeel (nullptr);
}

TEST (Layout, AStaleMenuColourIsCorrectedAfterThePaintNotDuringIt)
{
    Layout layout;
    // A plain ComboBox has no enablementChanged override, so only the look can correct its colour.
    juce::ComboBox box;   // a box that does not keep its colour itself
    box.setLookAndFeel (&layout);
    box.setSize (84, 15);
    box.setEnabled (false);

    // The label pointer is kept to check that painting does not replace the child.
    auto* label = box.getChildComponent (0);
    {
        juce::Image image (juce::Image::ARGB, 84, 15, true);
        juce::Graphics g (image);
        layout.drawComboBox (g, 84, 15, false, 0, 0, 0, 0, box);
    }

    // Painting left the label alone...
    EXPECT_EQ (box.getChildComponent (0), label);
    // Right after painting, the box's text colour is still not the disabled colour.
    EXPECT_NE (box.findColour (juce::ComboBox::textColourId), disabledLabelColour);

    // ...and the correction arrives with the next message.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (box.findColour (juce::ComboBox::textColourId), disabledLabelColour);

    box.setLookAndFeel (nullptr);
}

TEST (Layout, ComboBoxTextIsPlacedInsetAndNeverSqueezed)
{
    Layout layout;
    juce::ComboBox box;
    box.setSize (84, 15);
    juce::Label label;
    label.setMinimumHorizontalScale (0.5f);

    layout.positionComboBoxText (box, label);

    // For an 84 x 15 box the label gets (1, 1, w - 4, h - 2) = (1, 1, 80, 13).
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 80, 13));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 11.4f);
    EXPECT_EQ (label.getFont().getTypefacePtr().get(), Font::getTypeface().get());
    // The 0.5 minimum scale set above is reset to 1.0, so text is never squeezed.
    EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 1.0f);
}
