#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "editor/base/RecordingEditor.h"
#include "editor/controls/Menu.h"
#include "editor/controls/MenuControl.h"
#include "editor/look/Layout.h"
#include "resources/EditorImages.h"
#include "support/TestProcessor.h"

using namespace zb;
using namespace zb::test;

// A real popup window on a real X server (the test command runs under
// xvfb-run): popup menus are windows of their own.
TEST (MenuPopupWindow, OpensWith18PixelItemsAndTheTickOnTheChosenOne)
{
    const char* display = std::getenv ("DISPLAY");

    if (display == nullptr || *display == 0)
        GTEST_SKIP() << "no X display";

    TestProcessor processor;
    RecordingEditor editor (processor);
    MenuControl control (editor, 8, images::wideMenuImage, images::wideMenuImageSize, 4, {});
    auto& menu = *control.getMenu();
    menu.setLookAndFeel (&editor.getLayout());

    for (auto* item : { "None", "Port A", "Port B" })
        menu.addItem (item);

    menu.setSelectedId (2, juce::dontSendNotification);
    control.setTopLeftPosition (366, 126);
    editor.addAndMakeVisible (control);
    editor.setTopLeftPosition (50, 50);
    editor.addToDesktop (0);
    editor.setVisible (true);

    menu.showPopup();

    auto* window = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "menu");
    EXPECT_TRUE (window->isOnDesktop());

    // The items are the window's children, 18 pixels each.
    std::vector<juce::Component*> items;
    for (auto* child : window->getChildren())
        if (child->isVisible() && child->getHeight() > 0)
            items.push_back (child);

    ASSERT_EQ (items.size(), 3u);

    for (auto* item : items)
        EXPECT_EQ (item->getHeight(), 18);

    // The chosen item carries the tick picture in the picture place left of
    // its text (JUCE's item layout: 5/4 of the item's inner height); the
    // other items show nothing there.
    auto brightestIn = [] (juce::Component* item)
    {
        const int pictureWidth = (item->getHeight() - 2) * 5 / 4;
        const auto image = item->createComponentSnapshot ({ 0, 0, pictureWidth, item->getHeight() });
        float brightest = 0.0f;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                brightest = juce::jmax (brightest, image.getPixelAt (x, y).getPerceivedBrightness() * image.getPixelAt (x, y).getFloatAlpha());

        return brightest;
    };

    const auto tick = juce::ImageCache::getFromMemory (images::tickImage, images::tickImageSize);
    float tickBrightest = 0.0f;
    for (int y = 0; y < tick.getHeight(); ++y)
        for (int x = 0; x < tick.getWidth(); ++x)
            tickBrightest = juce::jmax (tickBrightest, tick.getPixelAt (x, y).getPerceivedBrightness() * tick.getPixelAt (x, y).getFloatAlpha());

    EXPECT_GT (brightestIn (items[1]), 0.5f * tickBrightest);
    EXPECT_LT (brightestIn (items[0]), 0.5f * brightestIn (items[1]));
    EXPECT_LT (brightestIn (items[2]), 0.5f * brightestIn (items[1]));

    juce::PopupMenu::dismissAllActiveMenus();
    menu.setLookAndFeel (nullptr);
    editor.removeFromDesktop();
    editor.removeChildComponent (&control);
}
