#include "engine/processor/ParameterText.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace zb
{

juce::String ParameterText::format (float value)
{
    const double number = (double) value;

    // Beyond this the hundredths no longer fit an int64; parameter values are
    // 0..1, so only a broken value lands here.
    if (! std::isfinite (number) || std::abs (number) >= 1.0e15)
        return juce::String (number);

    auto hundredths = (std::int64_t) (std::abs (number) * 100.0 + 0.5);

    char text[32];
    char* end = text + sizeof (text);
    char* p = end;
    *--p = 0;

    for (int digit = 0; digit < 3 || hundredths > 0; ++digit)
    {
        if (digit == 2)
            *--p = '.';

        *--p = (char) ('0' + (hundredths % 10));
        hundredths /= 10;
    }

    if (number < 0.0 && std::strcmp (p, "0.00") != 0)
        *--p = '-';

    return juce::String (p);
}

} // namespace zb
