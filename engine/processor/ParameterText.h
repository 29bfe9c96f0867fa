#pragma once

#include <juce_core/juce_core.h>

namespace zb
{

// The text a host shows for a parameter value: two decimals, rounded half away
// from zero on the value as a double ("0.50", "1.00", 0.125 -> "0.13"). JUCE's
// own String (double, 2) rounds these cases differently, and hosts have shown
// this text in saved automation lanes for years.
class ParameterText
{
public:
    static juce::String format (float value);
};

} // namespace zb
