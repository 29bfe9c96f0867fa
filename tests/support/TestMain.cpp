#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// One JUCE message manager for the whole run: timers and the dispatcher's
// drain need it, and tests drive timer callbacks directly instead of a loop.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
