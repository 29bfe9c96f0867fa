// tolvane_levelplot: draws the left and right levels of a WAV file over time
// into a PNG.
//
//   tolvane_levelplot IN.wav OUT.png [--title TEXT] [--bpm B] [--window-ms MS]
//
// A bad option or file stops the tool with a message: status 2 for the
// command line, 1 for a file.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <juce_events/juce_events.h>

#include "tools/levelplot/LevelPlot.h"
#include "tools/outputfile/OutputFile.h"
#include "tools/vsthost/CommandLine.h"
#include "tools/vsthost/LevelEnvelope.h"
#include "tools/vsthost/WavFile.h"

namespace
{
    using zb::CommandLine;

    const char* const usageText = "usage: tolvane_levelplot IN.wav OUT.png [--title TEXT] [--bpm B] [--window-ms MS]\n";

    // A level computed over an infinite or undefined sample says nothing, and
    // a curve through it cannot be drawn: such a file is refused, naming where.
    void checkFinite (const zb::WavFile& file, const std::string& path)
    {
        for (std::size_t c = 0; c < file.channels.size(); ++c)
        {
            const auto& samples = file.channels[c];
            const auto bad = std::find_if (samples.begin(), samples.end(), [] (float v) { return ! std::isfinite (v); });

            if (bad == samples.end())
                continue;

            const auto index = bad - samples.begin();
            char seconds[32];
            std::snprintf (seconds, sizeof (seconds), "%.3f", (double) index / file.sampleRate);
            const std::string value = std::isnan (*bad) ? "nan" : (*bad > 0.0f ? "inf" : "-inf");
            throw CommandLine::Failure (path + ": channel " + std::to_string (c + 1) + " is " + value + " at " + seconds
                                        + " s (sample " + std::to_string (index) + "); only finite samples are plotted");
        }
    }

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
        const zb::OutputFile output (outPath);

        if (! output.check ({ inPath }, error))
            throw CommandLine::Failure (error);

        if (! file.read (inPath, error))
            throw CommandLine::Failure (error);

        checkFinite (file, inPath);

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

        if (! zb::LevelPlot::writePng (zb::LevelPlot::draw (levels, options), outPath, error))
            throw CommandLine::Failure (error);

        std::cout << juce::File::getCurrentWorkingDirectory().getChildFile (outPath).getFullPathName() << "\n";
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
