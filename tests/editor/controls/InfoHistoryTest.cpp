#include <gtest/gtest.h>

#include "editor/controls/InfoHistory.h"

using namespace zb;

namespace
{

// The box as the info label drives it: what it shows, through the history.
struct Box
{
    InfoHistory history;
    juce::String shown { "about" };

    void status (const juce::String& text) { shown = history.status (text); }
    void info (const juce::String& text)   { shown = history.info (shown, text); }
    void clear()                           { if (auto text = history.restore()) shown = *text; }
    void click()                           { shown = history.click(); }
};

} // namespace

TEST (InfoHistory, ClearAfterSeveralInfosShowsTheTextBeforeTheFirst)
{
    Box box;
    box.info ("help A");
    EXPECT_EQ (box.shown, "help A");
    box.info ("help B");   // no clear in between: the text before A stays saved
    EXPECT_EQ (box.shown, "help B");

    box.clear();
    EXPECT_EQ (box.shown, "about");
    EXPECT_TRUE (box.history.getSaved().isEmpty());

    box.clear();           // nothing saved: unchanged
    EXPECT_EQ (box.shown, "about");
}

TEST (InfoHistory, StatusOutlivesTheControlThatWasHovered)
{
    Box box;
    box.info ("help A");
    box.status ("Loaded preset.");
    EXPECT_EQ (box.shown, "Loaded preset.");

    box.clear();           // the pointer leaves the control
    EXPECT_EQ (box.shown, "Loaded preset.");

    box.info ("help B");   // the status is what comes back after the next help
    box.clear();
    EXPECT_EQ (box.shown, "Loaded preset.");
}

TEST (InfoHistory, ClickBlanksAndKeepsTheSavedText)
{
    Box box;
    box.info ("help A");
    box.click();
    EXPECT_EQ (box.shown, " ");
    EXPECT_EQ (box.history.getSaved(), "about");

    box.clear();
    EXPECT_EQ (box.shown, "about");
}

TEST (InfoHistory, AnEmptyTextShownIsNotSaved)
{
    // An empty saved text means nothing is saved: the box shows a blank, never "".
    Box box;
    box.shown = {};
    box.info ("help A");
    box.clear();
    EXPECT_EQ (box.shown, "help A");
}
