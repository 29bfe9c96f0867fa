/*
 * Splits at the first line feed only. For "A\nB\nC" the title is "A" and the message is "B\nC".
 */
#include "editor/overlays/MessageText.h"

namespace zb
{

MessageText MessageText::split (const juce::String& eventText)
{
    const int lineFeed = eventText.indexOfChar ('\n');

    if (lineFeed < 0)
        return { eventText, {} };

    return { eventText.substring (0, lineFeed), eventText.substring (lineFeed + 1) };
}

} // namespace zb
