// tolvane_levelplot: draws the left and right levels of a WAV file over time
// into a PNG.
//
//   tolvane_levelplot IN.wav OUT.png [--title TEXT] [--bpm B] [--window-ms MS]
//
// A bad option or file stops the tool with a message: status 2 for the
// command line, 1 for a file.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <juce_events/juce_events.h>

#include "tools/levelplot/LevelPlot.h"
#include "tools/vsthost/CommandLine.h"
#include "tools/vsthost/LevelEnvelope.h"
#include "tools/vsthost/WavFile.h"

namespace
{
    using zb::CommandLine;

    const char* const usageText = "usage: tolvane_levelplot IN.wav OUT.png [--title TEXT] [--bpm B] [--window-ms MS]\n";

    int plot (const std::vector<std::string>& arguments)
    {
        const CommandLine line (arguments, 2, { "--title", "--bpm", "--window-ms" });
        const std::string inPath = line.positional (0);
        const std::string outPath = line.positional (1);

        zb::LevelPlot::Options options;
        // Bar lines are drawn only when a tempo is given.
        options.bpm = line.number ("--bpm", 0.0, 1.0, 1000.0);
        const double windowMs = line.number ("--window-ms", 20.0, 0.1, 10000.0);

        zb::WavFile file;
        std::string error;

        if (! file.read (inPath, error))
            throw CommandLine::Failure (error);

        if (file.channels.size() > 2)
            throw CommandLine::Failure (inPath + " has " + std::to_string (file.channels.size())
                                        + " channels; only mono and stereo files are plotted");

        const int windowSize = std::max (1, (int) std::lround (file.sampleRate * windowMs / 1000.0));

        // A curve needs two points.
        if (file.numSamples() / windowSize < 2)
            throw CommandLine::Failure (inPath + " (" + CommandLine::format (file.numSamples() / file.sampleRate)
                                        + " s) is shorter than two windows of " + CommandLine::format (windowMs) + " ms");

        juce::ScopedJuceInitialiser_GUI juce;
        options.title = line.has ("--title") ? juce::String::fromUTF8 (line.text ("--title", "").c_str())
                                             : juce::String (inPath);

        const zb::LevelEnvelope levels (file, windowSize);
        const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (outPath);

        if (! zb::LevelPlot::writePng (zb::LevelPlot::draw (levels, options), output))
            throw CommandLine::Failure ("cannot write " + outPath);

        std::cout << output.getFullPathName() << "\n";
        return 0;
    }
}

int main (int argc, char** argv)
{
    try
    {
        return plot (std::vector<std::string> (argv + 1, argv + argc));
    }
    catch (const CommandLine::UsageError& e)
    {
        std::cerr << "tolvane_levelplot: " << e.what() << "\n" << usageText;
        return 2;
    }
    catch (const CommandLine::Failure& e)
    {
        std::cerr << "tolvane_levelplot: " << e.what() << "\n";
        return 1;
    }
}
