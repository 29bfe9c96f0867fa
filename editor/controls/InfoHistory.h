#pragma once

#include <optional>

#include <juce_core/juce_core.h>

namespace zb
{

// What the info box shows next. Help texts come and go with the pointer and
// must give back what was there before the first of them (the about text,
// a status); a status replaces everything and stays until the next text.
// Each operation returns the text the box is to show now, or nothing when
// it stays as it is.
//
// Threads: message thread only.
class InfoHistory
{
public:
    // A status always shows and forgets the saved text.
    juce::String status (const juce::String& text);

    // An info text shows; the first one after a status or a restore saves
    // what the box showed (`shownNow`), later ones keep that first saved text.
    juce::String info (const juce::String& shownNow, const juce::String& text);

    // The end of an info text shows the saved text again and forgets it;
    // with nothing saved the box stays as it is.
    std::optional<juce::String> restore();

    // A click blanks the box and keeps the saved text, so the next restore
    // still brings it back.
    juce::String click() const;

    const juce::String& getSaved() const noexcept { return saved; }

private:
    juce::String saved;
};

} // namespace zb
