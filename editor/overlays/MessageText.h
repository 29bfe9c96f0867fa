#pragma once

#include <juce_core/juce_core.h>

namespace zb
{

// The message box's two texts, as the engine posts them in one: the title up
// to the first line feed, the message after it ("Error\nCannot open this
// MIDI port. ..."). Further line feeds stay in the message.
//
// Threads: plain data, used on the message thread.
struct MessageText
{
    juce::String title;
    juce::String message;

    // A text without a line feed is all title and no message.
    static MessageText split (const juce::String& eventText);
};

} // namespace zb
