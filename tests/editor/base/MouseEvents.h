/*
 * Builds synthetic JUCE mouse events and wheel details, so tests can call a component's mouse
 * handlers directly without a display or real pointer.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zb::test
{

// A mouse event for a component's handlers, in the component's coordinates.
inline juce::MouseEvent mouseEventFor (juce::Component& component,
                                       juce::Point<float> position,
                                       juce::ModifierKeys mods,
                                       juce::Point<float> downPosition)
{
    const auto now = juce::Time::getCurrentTime();
    // The component is both event and originator, with one click, so positions are read in its own
    // coordinates; event time and press time are the same instant.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, downPosition, now, 1, false);
}

inline juce::MouseEvent mouseEventFor (juce::Component& component, juce::Point<float> position,
                                       juce::ModifierKeys mods = {})
{
    // With no separate press point, the event's own position serves as where the button went down,
    // as for a press or a wheel move.
    return mouseEventFor (component, position, mods, position);
}

inline juce::MouseWheelDetails wheelOf (float deltaY)
{
    // Only vertical, non-reversed, non-smooth, non-inertial movement is reported, so the handler
    // sees a plain deltaY.
    juce::MouseWheelDetails wheel {};
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    return wheel;
}

} // namespace zb::test
