#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zb
{

// Hides the system pointer over a control while it is dragged and shows it
// again afterwards, through the system pointer in use (SystemPointer).
//
// Threads: message thread only.
class Mouse
{
public:
    explicit Mouse (juce::Component& owner);
    virtual ~Mouse();

    // Hiding twice hides once; showing always restores the owner's default pointer.
    void hideCursor();
    void showCursor();

    bool isHidden() const noexcept { return hidden; }

private:
    juce::Component& owner;
    bool hidden = false;

    JUCE_DECLARE_NON_COPYABLE (Mouse)
};

} // namespace zb
