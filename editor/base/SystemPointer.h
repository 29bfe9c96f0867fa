#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zb
{

// The system mouse pointer as the controls that drag values and points use
// it: they hide it over their component, read where it is, and pin it back
// where the drag began. The real one goes through JUCE (X11 on Linux); tests
// install a fake so that no test moves the pointer of a real display.
//
// Threads: message thread only.
class SystemPointer
{
public:
    virtual ~SystemPointer() = default;

    // Screen coordinates, as JUCE's Desktop reports them.
    virtual juce::Point<int> getPosition() = 0;
    virtual void setPosition (juce::Point<int> screenPosition) = 0;

    // Hides the pointer while it is over the owner or any of its children,
    // and shows it there again.
    virtual void hide (juce::Component& owner) = 0;
    virtual void show (juce::Component& owner) = 0;

    // The pointer every control uses: JUCE's unless a test installed its own.
    static SystemPointer& current();

    // Installs a replacement; null goes back to JUCE's. The replacement must
    // outlive every use.
    static void install (SystemPointer* replacement) noexcept;
};

} // namespace zb
