#pragma once

#include "tools/vsthost/VstPlugin.h"
#include "tools/vsthost/WavFile.h"

namespace zb
{

// Runs a whole stereo file through a prepared plug-in in blocks of a fixed
// size (the last one shorter), as a host's offline bounce does.
class OfflineRender
{
public:
    static WavFile run (VstPlugin& plugin, const WavFile& input, int blockSize);
};

} // namespace zb
