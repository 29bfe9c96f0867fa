#include "editor/controls/ValueFormatters.h"

#include <cmath>
#include <limits>

#include "engine/math/AudioMath.h"

namespace zb
{

namespace
{
    // Truncation towards zero that saturates instead of overflowing: the
    // processor keeps parameters in 0..1, but a text must never come from an
    // undefined conversion.
    int truncatedInt (float value)
    {
        if (std::isnan (value))
            return 0;

        if (value >= 2147483520.0f) // the largest float below 2^31
            return std::numeric_limits<int>::max();

        if (value <= -2147483648.0f)
            return std::numeric_limits<int>::min();

        return (int) value;
    }
}

juce::String fixedDecimalsText (double value, int decimals)
{
    jassert (decimals > 0);

    const double scaled = std::pow (10.0, decimals) * std::abs (value) + 0.5;

    // 2^63: above it the 64-bit truncation below would overflow.
    if (! (scaled < 9223372036854775808.0))
        return juce::String (value, decimals);

    auto digits = juce::String ((juce::int64) scaled);

    if (digits.length() <= decimals)
        digits = juce::String::repeatedString ("0", decimals + 1 - digits.length()) + digits;

    const int point = digits.length() - decimals;
    const auto text = digits.substring (0, point) + "." + digits.substring (point);

    return value < 0.0 ? "-" + text : text;
}

juce::String formatFrequency (float hertz)
{
    if (hertz >= 10000.0f)
        return fixedDecimalsText (hertz / 1000.0f, 1) + "kHz";

    if (hertz >= 1000.0f)
        return fixedDecimalsText (hertz / 1000.0f, 2) + "kHz";

    if (hertz >= 100.0f)
        return juce::String (truncatedInt (hertz)) + "Hz";

    if (hertz >= 10.0f)
        return fixedDecimalsText (hertz, 1) + "Hz";

    if (hertz >= 1.0f)
        return fixedDecimalsText (hertz, 2) + "Hz";

    return fixedDecimalsText (hertz, 3) + "Hz";
}

juce::String speedText (float normalised)
{
    // The oscillator's own law, so the text names the rate that plays.
    return formatFrequency (AudioMath::fixedRateHz (normalised));
}

juce::String percentText (float normalised)
{
    return juce::String (truncatedInt (normalised * 100.0f)) + "%";
}

} // namespace zb
