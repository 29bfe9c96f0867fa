#include "editor/look/ProductTexts.h"

namespace zb
{

// The plug-in's name carries the generation ("Tolvane2"); the editor shows the
// name alone and the full version beside it.
const juce::String displayName = juce::String ("Tolvane2").replace ("2", "").replace ("3", "");

const juce::String versionText = "2.0.1";

const juce::String aboutText = displayName + " " + versionText
                             + "\n\nClick the Harrowend logo for additional information.";

} // namespace zb
