/*
 * Renders a stereo input through the plug-in block by block into a new two-channel file of the
 * same length and sample rate.
 */
#include "tools/vsthost/OfflineRender.h"

#include <algorithm>

namespace zb
{

WavFile OfflineRender::run (VstPlugin& plugin, const WavFile& input, int blockSize)
{
    WavFile output;
    output.sampleRate = input.sampleRate;
    // The input must have at least two channels; only channels 0 and 1 are read.
    output.channels.assign (2, std::vector<float> ((std::size_t) input.numSamples()));

    const int total = input.numSamples();
    blockSize = std::max (1, blockSize);

    for (int start = 0; start < total; start += blockSize)
    {
        // The last block is the remainder: 1000 samples in blocks of 256 give 256, 256, 256, 232.
        const int n = std::min (blockSize, total - start);
        const float* in[2] = { input.channels[0].data() + start, input.channels[1].data() + start };
        float* out[2] = { output.channels[0].data() + start, output.channels[1].data() + start };
        plugin.process (in, out, n);
    }

    return output;
}

} // namespace zb
