/*
 * Seeds the random-waveform generator from the current time in whole seconds, kept to 32 bits.
 */
#include "editor/wave/WaveRandom.h"

#include <juce_core/juce_core.h>

namespace zb
{

WaveRandom WaveRandom::seededFromTime()
{
    return WaveRandom ((std::uint32_t) (juce::Time::currentTimeMillis() / 1000));
}

} // namespace zb
