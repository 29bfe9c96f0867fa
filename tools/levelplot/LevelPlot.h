#pragma once

#include <string>

#include <juce_graphics/juce_graphics.h>

#include "tools/vsthost/LevelEnvelope.h"

namespace zb
{

// Draws the left and right levels of a rendered file over time: what a
// panner does is visible at a glance as two curves moving against each other.
class LevelPlot
{
public:
    struct Options
    {
        juce::String title;
        double bpm = 0.0;      // > 0 draws a line at every 4/4 bar
        int width = 1200;
        int height = 480;
    };

    static juce::Image draw (const LevelEnvelope& levels, const Options& options);
    // False, with a message naming path, when the image cannot be written;
    // path is replaced only by a complete file (OutputFile).
    static bool writePng (const juce::Image& image, const std::string& path, std::string& error);
};

} // namespace zb
