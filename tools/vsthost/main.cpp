// tolvane_host: loads a VST2-format plug-in and either describes it or renders
// a file through it.
//
//   tolvane_host info PLUGIN.so
//   tolvane_host render PLUGIN.so OUT.wav [--input IN.wav] [--program N]
//                [--seconds S] [--bpm B] [--rate HZ] [--block N]
//
// Without --input, render generates the demo chord (DemoSignal). The
// transport plays from the start at the given tempo.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/vsthost/DemoSignal.h"
#include "tools/vsthost/OfflineRender.h"
#include "tools/vsthost/VstPlugin.h"
#include "tools/vsthost/WavFile.h"

namespace
{
    int usage()
    {
        std::cerr << "usage: tolvane_host info PLUGIN.so\n"
                     "       tolvane_host render PLUGIN.so OUT.wav [--input IN.wav] [--program N]\n"
                     "                    [--seconds S] [--bpm B] [--rate HZ] [--block N]\n";
        return 2;
    }

    std::string fourCharacters (int id)
    {
        std::string text;

        for (int shift = 24; shift >= 0; shift -= 8)
            text += (char) ((id >> shift) & 0xff);

        return text;
    }

    int info (zb::VstPlugin& plugin)
    {
        const auto& effect = plugin.effect();
        std::printf ("name:        %s\n", plugin.effectName().c_str());
        std::printf ("vendor:      %s\n", plugin.vendorString().c_str());
        std::printf ("product:     %s\n", plugin.productString().c_str());
        std::printf ("unique id:   %s\n", fourCharacters (effect.uniqueID).c_str());
        std::printf ("version:     0x%08x\n", (unsigned) effect.version);
        std::printf ("inputs:      %d\noutputs:     %d\n", effect.numInputs, effect.numOutputs);
        std::printf ("parameters:  %d\nprograms:    %d\n", effect.numParams, effect.numPrograms);
        std::printf ("flags:       0x%lx\n", (unsigned long) effect.flags);

        for (int i = 0; i < effect.numPrograms; ++i)
            std::printf ("program %2d:  %s\n", i, plugin.programName (i).c_str());

        return 0;
    }
}

int main (int argc, char** argv)
{
    if (argc < 3)
        return usage();

    const std::string command = argv[1];
    std::string error;
    auto plugin = zb::VstPlugin::load (argv[2], error);

    if (plugin == nullptr)
    {
        std::cerr << "tolvane_host: " << error << "\n";
        return 1;
    }

    if (command == "info")
        return info (*plugin);

    if (command != "render" || argc < 4)
        return usage();

    const std::string outPath = argv[3];
    std::string inPath;
    int program = 0, block = 512;
    double seconds = 8.0, bpm = 120.0, rate = 44100.0;

    for (int i = 4; i < argc; ++i)
    {
        const std::string option = argv[i];

        if (i + 1 >= argc)
            return usage();

        const char* value = argv[++i];

        if (option == "--input")        inPath = value;
        else if (option == "--program") program = std::atoi (value);
        else if (option == "--seconds") seconds = std::atof (value);
        else if (option == "--bpm")     bpm = std::atof (value);
        else if (option == "--rate")    rate = std::atof (value);
        else if (option == "--block")   block = std::atoi (value);
        else return usage();
    }

    zb::WavFile input;

    if (inPath.empty())
    {
        input = zb::DemoSignal::chord (rate, seconds);
    }
    else if (! input.read (inPath, error))
    {
        std::cerr << "tolvane_host: " << error << "\n";
        return 1;
    }
    else if (input.channels.size() == 1)
    {
        input.channels.push_back (input.channels[0]);
    }

    plugin->setProgram (program);
    plugin->transport.bpm = bpm;
    plugin->prepare (input.sampleRate, block);
    const auto output = zb::OfflineRender::run (*plugin, input, block);

    if (! output.write (outPath, error))
    {
        std::cerr << "tolvane_host: " << error << "\n";
        return 1;
    }

    std::printf ("%s: program %d (%s), %.1f s at %.0f bpm, %.0f Hz\n", outPath.c_str(), program,
                 plugin->programName (program).c_str(), output.numSamples() / output.sampleRate, bpm, output.sampleRate);
    return 0;
}
