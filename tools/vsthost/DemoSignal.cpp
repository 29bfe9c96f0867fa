#include "tools/vsthost/DemoSignal.h"

#include <algorithm>
#include <cmath>

namespace zb
{

WavFile DemoSignal::chord (double sampleRate, double seconds)
{
    const int numSamples = std::max (0, (int) std::lround (sampleRate * seconds));
    // A just major triad on 200 Hz repeats every 20 ms, so level windows of
    // 20 ms read it without ripple.
    const double frequencies[] = { 200.0, 250.0, 300.0 };
    const double twoPi = 6.283185307179586;
    // Short fades keep the first and last samples from clicking.
    const int fade = std::min (numSamples / 2, (int) (sampleRate * 0.01));

    WavFile file;
    file.sampleRate = sampleRate;
    file.channels.assign (2, std::vector<float> ((std::size_t) numSamples));

    for (int i = 0; i < numSamples; ++i)
    {
        double value = 0.0;

        for (double f : frequencies)
            value += 0.1 * std::sin (twoPi * f * i / sampleRate);

        if (i < fade)
            value *= (double) i / fade;
        else if (i >= numSamples - fade)
            value *= (double) (numSamples - 1 - i) / fade;

        file.channels[0][(std::size_t) i] = (float) value;
        file.channels[1][(std::size_t) i] = (float) value;
    }

    return file;
}

WavFile DemoSignal::constant (double sampleRate, int numSamples, float level)
{
    WavFile file;
    file.sampleRate = sampleRate;
    file.channels.assign (2, std::vector<float> ((std::size_t) std::max (0, numSamples), level));
    return file;
}

} // namespace zb
