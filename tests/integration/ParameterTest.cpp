/*
 * Checks the parameter list a host sees: names in registration order and the values a new instance
 * holds for program 0. It also checks the built-in program names, program changes, and how
 * out-of-range values are clamped. Each wave point takes three indices (X, Y, Type). The ten
 * waves' first 20 points come before their last 20.
 */
#include <limits>

#include "tests/integration/PluginFixture.h"

using ParameterTest = PluginFixture;

TEST_F (ParameterTest, NamesFollowTheRegistrationOrder)
{
    ASSERT_EQ (plugin->numParameters(), numParameters);

    // Points 1–20 of each wave take 60 indices starting at 24: wave 2 starts at 24 + 60 = 84, and
    // wave 10's point 20 Type ends at 24 + 10 × 60 − 1 = 623. Points 21–40 follow from 624 in the
    // same order, ending at 1223, so the first 624 indices match the 624 values of a record older
    // than version 4.
    const struct { int index; const char* name; } cases[] = {
        { 0, "Loop Length" },
        { 1, "Used Wave" },
        { 2, "Visible Wave" },
        { 3, "X (Reserved)" },
        { 4, "Speed Type" },
        { 5, "Speed" },
        { 8, "Midi In" },
        { 9, "Midi In Channel" },
        { 10, "Midi In Octave" },
        { 11, "Midi In Note" },
        { 14, "Oscilloscope Zoom" },
        { 16, "Mix" },
        { 23, "X (Reserved)" },
        { 24, "Wave1.1 X" },
        { 26, "Wave1.1 Type" },
        { 84, "Wave2.1 X" },
        { 623, "Wave10.20 Type" },
        { 624, "Wave1.21 X" },
        { 1223, "Wave10.40 Type" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (plugin->parameterName (c.index), c.name) << c.index;
}

// Each stepped value reads as step / steps. X has 8192 steps, so step 2039 reads 2039/8192. Type 1
// of 4 steps reads 0.25. Loop Length step 12 of 18 reads 12/18.
TEST_F (ParameterTest, ANewInstanceHoldsProgramZero)
{
    // Stepped values read back as step / steps; reserved and unnamed ones are 0.
    const struct { int index; float value; } cases[] = {
        { 0, 12.0f / 18.0f },   // "2 Bars (8/4)"
        { 1, 0.0f },            // wave 1
        { 2, 0.0f },
        { 3, 1.0f },
        { 4, 0.0f },            // "Beat Synced"
        { 5, 0.0f },
        { 6, 0.0f }, { 7, 0.0f },
        { 8, 0.0f },            // "In From Host"
        { 9, 1.0f / 17.0f },    // channel 1
        { 10, 0.0f }, { 11, 0.0f },
        { 12, 0.0f }, { 13, 0.0f },
        { 14, 5.0f / 13.0f },
        { 15, 0.0f },
        { 16, 1.0f },           // "Mix" fully processed
        { 17, 0.0f }, { 20, 0.0f }, { 23, 0.0f },
        // Program 0's first point of wave 1: X step 2039, Y 1.0, Type 1.
        { 24, 2039.0f / 8192.0f },
        { 25, 1.0f },
        { 26, 0.25f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (plugin->getParameter (c.index), c.value) << c.index;

    EXPECT_EQ (plugin->getProgram(), 0);
    // Mix at 1.0 is shown with two decimals.
    EXPECT_EQ (plugin->parameterDisplay (16), "1.00");
}

TEST_F (ParameterTest, ProgramNamesAreThoseOfTheBuiltInBank)
{
    const char* names[] = {
        "Left to Right", "Left to Right 2", "Hard Left", "Ryhthm",
        "Fast to Slow", "Swoosh", "Left to Right Shy", "Slow Walker",
        "Opponents", "I am Right", "Tonal Destruction", "Tonal Destruction 2",
        "Tonal Destruction 3", "Saw Destruction", "Shrill", "Init",
    };

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (plugin->programName (i), names[i]) << i;
}

TEST_F (ParameterTest, ProgramChangeSelectsTheStoredValues)
{
    plugin->setProgram (14);
    EXPECT_EQ (plugin->getProgram(), 14);
    EXPECT_FLOAT_EQ (plugin->getParameter (0), 5.0f / 18.0f);  // "1/8d (3/16)"
    // Speed Type has 7 steps, so step 3 reads 3/7.
    EXPECT_FLOAT_EQ (plugin->getParameter (4), 3.0f / 7.0f);   // "Fixed Synced"

    plugin->setProgramName ("Renamed");
    EXPECT_EQ (plugin->programName (14), "Renamed");
    // Renaming changes only the current program.
    EXPECT_EQ (plugin->programName (0), "Left to Right");
}

TEST_F (ParameterTest, OutOfRangeValuesAreClamped)
{
    plugin->setParameter (16, 1.7f);
    EXPECT_FLOAT_EQ (plugin->getParameter (16), 1.0f);
    plugin->setParameter (16, -0.2f);
    EXPECT_FLOAT_EQ (plugin->getParameter (16), 0.0f);
    plugin->setParameter (16, std::nanf (""));
    // NaN clamps to the low end of the range, 0.
    EXPECT_FLOAT_EQ (plugin->getParameter (16), 0.0f);

    // Infinities clamp to their end of the range.
    plugin->setParameter (16, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ (plugin->getParameter (16), 1.0f);
    plugin->setParameter (16, -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ (plugin->getParameter (16), 0.0f);
    plugin->setParameter (1, std::numeric_limits<float>::infinity());
    // A stepped parameter also clamps, reading 1.0 at its top step.
    EXPECT_FLOAT_EQ (plugin->getParameter (1), 1.0f);
}
