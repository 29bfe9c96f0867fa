#pragma once

#include <juce_core/juce_core.h>

namespace zb
{

// The product's own texts, as the editor shows them. Built when the library
// loads and never changed afterwards.

// The product name without its digits: "Tolvane".
extern const juce::String displayName;

// Also the version the update link reports.
extern const juce::String versionText;

// The info box's first text when the editor opens.
extern const juce::String aboutText;

} // namespace zb
