// tolvane_levelplot: draws the left and right levels of a WAV file over time
// into a PNG.
//
//   tolvane_levelplot IN.wav OUT.png [--title TEXT] [--bpm B] [--window-ms MS]

#include <cstdlib>
#include <iostream>
#include <string>

#include <juce_events/juce_events.h>

#include "tools/levelplot/LevelPlot.h"
#include "tools/vsthost/LevelEnvelope.h"
#include "tools/vsthost/WavFile.h"

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: tolvane_levelplot IN.wav OUT.png [--title TEXT] [--bpm B] [--window-ms MS]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    zb::LevelPlot::Options options;
    options.title = juce::String (argv[1]);
    double windowMs = 20.0;

    for (int i = 3; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];

        if (option == "--title")          options.title = juce::String::fromUTF8 (argv[i + 1]);
        else if (option == "--bpm")       options.bpm = std::atof (argv[i + 1]);
        else if (option == "--window-ms") windowMs = std::atof (argv[i + 1]);
    }

    zb::WavFile file;
    std::string error;

    if (! file.read (argv[1], error))
    {
        std::cerr << "tolvane_levelplot: " << error << "\n";
        return 1;
    }

    const zb::LevelEnvelope levels (file, std::max (1, (int) (file.sampleRate * windowMs / 1000.0)));
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);

    if (! zb::LevelPlot::writePng (zb::LevelPlot::draw (levels, options), output))
    {
        std::cerr << "tolvane_levelplot: cannot write " << argv[2] << "\n";
        return 1;
    }

    std::cout << output.getFullPathName() << "\n";
    return 0;
}
