/*
 * Checks that MessageText::split cuts a text at its first line feed, dropping that line feed, into
 * a title before it and a message after it; a text without a line feed becomes the title whole.
 */
#include <gtest/gtest.h>

#include "editor/overlays/MessageText.h"

using namespace zb;

TEST (MessageText, TitleUpToTheFirstLineFeedMessageAfterIt)
{
    struct Case { const char* text; const char* title; const char* message; };

    // Later line feeds stay in the message. A leading line feed gives an empty title, and a
    // trailing one gives an empty message.
    const Case cases[] = {
        { "Error\nCannot open this MIDI port. Please choose another MIDI port.",
          "Error", "Cannot open this MIDI port. Please choose another MIDI port." },
        { "Title\nline one\nline two", "Title", "line one\nline two" },
        { "No line feed", "No line feed", "" },
        { "Title\n", "Title", "" },
        { "\nmessage only", "", "message only" },
        { "", "", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto split = MessageText::split (c.text);
        EXPECT_EQ (split.title, c.title);
        EXPECT_EQ (split.message, c.message);
    }
}
