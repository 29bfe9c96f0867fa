#pragma once

#include <functional>

#include <juce_core/juce_core.h>

namespace zb
{

// Turns a normalised parameter value into the text a value display shows.
using ValueFormatter = std::function<juce::String (float)>;

// The value texts of the displays. Numbers are rounded half away from zero
// (the absolute value scaled, plus 0.5, truncated), which JUCE 7's own
// String (double, decimals) does not do: 1.125 with two decimals must read
// "1.13", not "1.12". No blank stands between the number and its unit.
//
// Threads: plain functions, called on the message thread.

// value with exactly `decimals` digits after the "." (decimals > 0); a
// negative value gets a "-" even when it rounds to zero. Values too large to
// scale into a 64-bit integer, and values that are not finite, fall back to
// JUCE's conversion.
juce::String fixedDecimalsText (double value, int decimals);

// 0.020Hz, 1.50Hz, 10.2Hz, 150Hz, 1.23kHz, 10.0kHz.
juce::String formatFrequency (float hertz);

// The Speed knob: the oscillator's fixed rate for the normalised value, 0.020Hz to 5.24kHz.
juce::String speedText (float normalised);

// The value times 100, truncated in single precision: 0.53f reads "52%".
juce::String percentText (float normalised);

} // namespace zb
