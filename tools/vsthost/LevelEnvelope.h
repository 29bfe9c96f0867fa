#pragma once

#include <vector>

#include "tools/vsthost/WavFile.h"

namespace zb
{

// The level of each channel over time: the RMS of consecutive windows.
class LevelEnvelope
{
public:
    LevelEnvelope (const WavFile& file, int windowSize);

    int windowSize;
    double sampleRate;
    // levels[channel][window]
    std::vector<std::vector<float>> levels;

    int numWindows() const noexcept { return levels.empty() ? 0 : (int) levels[0].size(); }
    double windowCentreSeconds (int window) const noexcept { return (window + 0.5) * windowSize / sampleRate; }
};

} // namespace zb
