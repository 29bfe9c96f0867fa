#include <gtest/gtest.h>

#include <limits>

#include "editor/controls/ValueFormatters.h"

using namespace zb;

namespace
{

struct FrequencyCase
{
    float hertz;
    const char* text;
};

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

} // namespace

TEST (ValueFormatters, FrequencyTextByRange)
{
    const FrequencyCase cases[] = {
        { 0.02f,     "0.020Hz" },
        { 0.0f,      "0.000Hz" },
        { 1.5f,      "1.50Hz" },
        { 9.999f,    "10.00Hz" },  // rounds up into the next decade, keeps the decimals of its range
        { 10.24f,    "10.2Hz" },
        { 99.99f,    "100.0Hz" },
        { 100.0f,    "100Hz" },
        { 150.7f,    "150Hz" },    // truncated, not rounded
        { 999.9f,    "999Hz" },
        { 1000.0f,   "1.00kHz" },
        { 1234.5f,   "1.23kHz" },
        { 9999.9f,   "10.00kHz" },
        { 10000.0f,  "10.0kHz" },
        // Ties, exact in binary: half away from zero, where JUCE 7 rounds down.
        { 0.0625f,   "0.063Hz" },
        { 1.125f,    "1.13Hz" },
        { 10.25f,    "10.3Hz" },
        { 1125.0f,   "1.13kHz" },
        { 12250.0f,  "12.3kHz" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hertz);
        EXPECT_EQ (formatFrequency (c.hertz), c.text);
    }

    // The ties above are only worth their place while JUCE's own conversion
    // rounds them the other way.
    EXPECT_EQ (juce::String (1.125, 2), "1.12");
    EXPECT_EQ (juce::String (10.25, 1), "10.2");
}

TEST (ValueFormatters, FixedDecimalsKeepsEveryDigitAndTheSign)
{
    EXPECT_EQ (fixedDecimalsText (0.02, 3), "0.020");
    EXPECT_EQ (fixedDecimalsText (0.0, 2), "0.00");
    EXPECT_EQ (fixedDecimalsText (2.5, 1), "2.5");
    EXPECT_EQ (fixedDecimalsText (-1.125, 2), "-1.13");   // away from zero on both sides
    EXPECT_EQ (fixedDecimalsText (-0.0001, 3), "-0.000");
    EXPECT_EQ (fixedDecimalsText (123456789.0, 1), "123456789.0");

    // Beyond a 64-bit integer, or not a number: JUCE's text, never a wrapped integer.
    EXPECT_TRUE (fixedDecimalsText (1.0e300, 2).startsWith ("1"));
    EXPECT_FALSE (fixedDecimalsText (std::numeric_limits<double>::quiet_NaN(), 2).containsAnyOf ("0123456789"));
}

TEST (ValueFormatters, SpeedTextFollowsTheOscillatorsFixedRate)
{
    EXPECT_EQ (speedText (0.0f), "0.020Hz");  // 0.02 Hz
    EXPECT_EQ (speedText (0.5f), "10.2Hz");   // 2^9 x 0.02 = 10.24 Hz
    EXPECT_EQ (speedText (1.0f), "5.24kHz");  // 2^18 x 0.02 = 5242.88 Hz
}

TEST (ValueFormatters, PercentTruncatesInSinglePrecision)
{
    const FrequencyCase cases[] = {
        { 1.0f,   "100%" },
        { 0.999f, "99%" },
        { 0.0f,   "0%" },
        { 0.53f,  "52%" },   // 0.53f x 100 is 52.999996 in single precision
        { 0.5f,   "50%" },
        { 0.0099f, "0%" },
        { notANumber, "0%" },
        { infinity, "2147483647%" },  // saturates instead of an undefined conversion
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hertz);
        EXPECT_EQ (percentText (c.hertz), c.text);
    }
}
