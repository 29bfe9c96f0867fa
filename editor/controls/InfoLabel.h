#pragma once

#include "editor/controls/InfoHistory.h"
#include "editor/controls/ScrollableText.h"

namespace zb
{

// The editor's info box: status texts of the plug-in (StringEvent 1), the
// help text of the control under the pointer (2) and its end (3, which shows
// again what was there before the first help text). A click blanks it.
//
// Threads: message thread only; the texts arrive through the editor's queued
// dispatcher.
class InfoLabel : public ScrollableText
{
public:
    InfoLabel (ControlHost& editor, const juce::String& initialText);
    ~InfoLabel() override;

    void showStatus (const juce::String& status);
    void showInfo (const juce::String& info);
    void restoreInfo();

    const juce::String& getSavedText() const noexcept { return history.getSaved(); }

    void respond (const Event& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    InfoHistory history;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoLabel)
};

} // namespace zb
