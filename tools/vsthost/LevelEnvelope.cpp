/*
 * Computes each channel's RMS level over consecutive, non-overlapping windows of windowSize
 * samples (at least 1), storing one row of levels per channel.
 */
#include "tools/vsthost/LevelEnvelope.h"

#include <algorithm>
#include <cmath>

namespace zb
{

LevelEnvelope::LevelEnvelope (const WavFile& file, int size)
    : windowSize (std::max (1, size)), sampleRate (file.sampleRate)
{
    // Only whole windows count: 1000 samples with a size of 256 give 3 windows, and the last 232
    // samples are left out.
    const int windows = file.numSamples() / windowSize;

    for (const auto& channel : file.channels)
    {
        std::vector<float> channelLevels ((std::size_t) windows);

        for (int w = 0; w < windows; ++w)
        {
            double sum = 0.0;

            for (int i = 0; i < windowSize; ++i)
            {
                const double v = channel[(std::size_t) (w * windowSize + i)];
                sum += v * v;
            }

            // RMS is the square root of the mean of the squares, so a constant 0.5 gives 0.5.
            channelLevels[(std::size_t) w] = (float) std::sqrt (sum / windowSize);
        }

        levels.push_back (std::move (channelLevels));
    }
}

} // namespace zb
