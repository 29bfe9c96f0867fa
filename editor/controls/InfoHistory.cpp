#include "editor/controls/InfoHistory.h"

namespace zb
{

juce::String InfoHistory::status (const juce::String& text)
{
    saved = {};
    return text;
}

juce::String InfoHistory::info (const juce::String& shownNow, const juce::String& text)
{
    if (saved.isEmpty())
        saved = shownNow;

    return text;
}

std::optional<juce::String> InfoHistory::restore()
{
    if (saved.isEmpty())
        return std::nullopt;

    auto text = saved;
    saved = {};
    return text;
}

juce::String InfoHistory::click() const
{
    // One blank, not an empty text: an empty saved text means "nothing saved".
    return " ";
}

} // namespace zb
