#pragma once

#include <string>
#include <vector>

namespace zb
{

// Multichannel audio in a RIFF/WAVE file: written as 32-bit float, read back
// from 32-bit float or 16- and 24-bit integer PCM.
class WavFile
{
public:
    std::vector<std::vector<float>> channels;
    double sampleRate = 44100.0;

    int numSamples() const noexcept { return channels.empty() ? 0 : (int) channels[0].size(); }

    // False, with a reason, when the file cannot be written or read. A write
    // replaces path only when it is complete (OutputFile).
    bool write (const std::string& path, std::string& error) const;
    bool read (const std::string& path, std::string& error);
};

} // namespace zb
