#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/events/EventPoster.h"
#include "engine/events/EventResponder.h"

namespace zb
{

class ControlEditor;

// A component of the editor that posts and receives events on the editor's
// own dispatcher and carries a help text: the info box shows the text while
// the pointer is over the control.
//
// Threads: message thread only; events arrive from the dispatcher's drain.
class Control : public juce::Component,
                public EventPoster,
                public EventResponder
{
public:
    Control (ControlEditor& editor, const juce::String& helpText);
    ~Control() override;

    const juce::String& getHelpText() const noexcept { return helpText; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

protected:
    // Empty: the control neither shows nor clears the info box.
    juce::String helpText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Control)
};

} // namespace zb
