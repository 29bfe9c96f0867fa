// tolvane_host: loads a VST2-format plug-in and either describes it or renders
// a file through it.
//
//   tolvane_host info PLUGIN.so
//   tolvane_host render PLUGIN.so OUT.wav [--input IN.wav] [--program N]
//                [--seconds S] [--bpm B] [--rate HZ] [--block N]
//   tolvane_host editor PLUGIN.so [--program N] [--seconds S] [--screenshot OUT.png]
//
// editor opens the plug-in's editor in an X11 window for --seconds while audio
// plays at 48 kHz on a thread of its own, then writes what the window shows.
// Without --input, render generates the demo chord (DemoSignal) of --seconds
// at --rate; with it, the file's own length and rate are used. The transport
// plays from the start at the given tempo. A bad option or file stops the
// tool with a message: status 2 for the command line, 1 for a file or plug-in.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <iostream>
#include <string>
#include <vector>

#include "tools/outputfile/OutputFile.h"
#include "tools/vsthost/AudioThread.h"
#include "tools/vsthost/CommandLine.h"
#include "tools/vsthost/DemoSignal.h"
#include "tools/vsthost/EditorHost.h"
#include "tools/vsthost/OfflineRender.h"
#include "tools/vsthost/VstPlugin.h"
#include "tools/vsthost/WavFile.h"
#include "tools/vsthost/XSession.h"

namespace
{
    using zb::CommandLine;

    // The rates a host realistically runs at; outside them the plug-in's
    // tempo arithmetic and the demo's fades mean nothing.
    constexpr double lowestRate = 8000.0, highestRate = 384000.0;

    const char* const usageText =
        "usage: tolvane_host info PLUGIN.so\n"
        "       tolvane_host render PLUGIN.so OUT.wav [--input IN.wav] [--program N]\n"
        "                    [--seconds S] [--bpm B] [--rate HZ] [--block N]\n"
        "       tolvane_host editor PLUGIN.so [--program N] [--seconds S] [--screenshot OUT.png]\n";

    std::string fourCharacters (int id)
    {
        std::string text;

        for (int shift = 24; shift >= 0; shift -= 8)
            text += (char) ((id >> shift) & 0xff);

        return text;
    }

    // Before any work: a target the tool would refuse at the end is refused
    // at the start, before a long render or an editor session is spent on it.
    void checkOutput (const std::string& path, const std::vector<std::string>& inputs)
    {
        std::string error;

        if (! zb::OutputFile (path).check (inputs, error))
            throw CommandLine::Failure (error);
    }

    std::unique_ptr<zb::VstPlugin> loadPlugin (const std::string& path)
    {
        std::string error;
        auto plugin = zb::VstPlugin::load (path, error);

        if (plugin == nullptr)
            throw CommandLine::Failure (error);

        return plugin;
    }

    int info (const std::vector<std::string>& arguments)
    {
        const CommandLine line (arguments, 1, {});
        auto plugin = loadPlugin (line.positional (0));
        const auto& effect = plugin->effect();
        std::printf ("name:        %s\n", plugin->effectName().c_str());
        std::printf ("vendor:      %s\n", plugin->vendorString().c_str());
        std::printf ("product:     %s\n", plugin->productString().c_str());
        std::printf ("unique id:   %s\n", fourCharacters (effect.uniqueID).c_str());
        std::printf ("version:     0x%08x\n", (unsigned) effect.version);
        std::printf ("inputs:      %d\noutputs:     %d\n", effect.numInputs, effect.numOutputs);
        std::printf ("parameters:  %d\nprograms:    %d\n", effect.numParams, effect.numPrograms);
        std::printf ("flags:       0x%lx\n", (unsigned long) effect.flags);

        for (int i = 0; i < effect.numPrograms; ++i)
            std::printf ("program %2d:  %s\n", i, plugin->programName (i).c_str());

        return 0;
    }

    zb::WavFile readInput (const std::string& path)
    {
        zb::WavFile input;
        std::string error;

        if (! input.read (path, error))
            throw CommandLine::Failure (error);

        // The plug-in is stereo in, stereo out: a mono file feeds both inputs,
        // anything wider has no sensible mapping.
        if (input.channels.size() > 2)
            throw CommandLine::Failure (path + " has " + std::to_string (input.channels.size())
                                        + " channels; only mono and stereo files are read");

        if (input.sampleRate < lowestRate || input.sampleRate > highestRate)
            throw CommandLine::Failure (path + " is at " + CommandLine::format (input.sampleRate) + " Hz; only "
                                        + CommandLine::format (lowestRate) + " to " + CommandLine::format (highestRate)
                                        + " Hz are rendered");

        if (input.channels.size() == 1)
            input.channels.push_back (input.channels[0]);

        return input;
    }

    int render (const std::vector<std::string>& arguments)
    {
        const CommandLine line (arguments, 2, { "--input", "--program", "--seconds", "--bpm", "--rate", "--block" });
        const std::string outPath = line.positional (1);
        const std::string inPath = line.text ("--input", "");

        if (line.has ("--input") && (line.has ("--seconds") || line.has ("--rate")))
            throw CommandLine::UsageError ("--seconds and --rate shape the generated chord; with --input the file's own length and rate are used");

        if (line.has ("--input") && inPath.empty())
            throw CommandLine::UsageError ("--input needs a file name");

        const double seconds = line.number ("--seconds", 8.0, 0.001, 600.0);
        const double bpm = line.number ("--bpm", 120.0, 1.0, 1000.0);
        const double rate = line.number ("--rate", 44100.0, lowestRate, highestRate);
        const int block = line.wholeNumber ("--block", 512, 1, 65536);
        checkOutput (outPath, { line.positional (0), inPath });

        const zb::WavFile input = inPath.empty() ? zb::DemoSignal::chord (rate, seconds) : readInput (inPath);

        auto plugin = loadPlugin (line.positional (0));
        const int program = line.wholeNumber ("--program", 0, 0, std::max (0, plugin->numPrograms() - 1));

        plugin->setProgram (program);
        plugin->transport.bpm = bpm;
        plugin->prepare (input.sampleRate, block);
        const auto output = zb::OfflineRender::run (*plugin, input, block);
        std::string error;

        if (! output.write (outPath, error))
            throw CommandLine::Failure (error);

        std::printf ("%s: program %d (%s), %.1f s at %.0f bpm, %.0f Hz\n", outPath.c_str(), program,
                     plugin->programName (program).c_str(), output.numSamples() / output.sampleRate, bpm, output.sampleRate);
        return 0;
    }

    int editor (const std::vector<std::string>& arguments)
    {
        const CommandLine line (arguments, 1, { "--program", "--seconds", "--screenshot" });
        const double seconds = line.number ("--seconds", 1.0, 0.0, 3600.0);
        const std::string screenshotPath = line.text ("--screenshot", "");

        if (line.has ("--screenshot") && screenshotPath.empty())
            throw CommandLine::UsageError ("--screenshot needs a file name");

        if (! screenshotPath.empty())
            checkOutput (screenshotPath, { line.positional (0) });

        // Before the plug-in opens its own X connection.
        std::string error;

        if (! zb::XSession::prepare (error))
            throw CommandLine::Failure (error);

        auto plugin = loadPlugin (line.positional (0));
        const int program = line.wholeNumber ("--program", 0, 0, std::max (0, plugin->numPrograms() - 1));

        if ((plugin->effect().flags & effFlagsHasEditor) == 0)
            throw CommandLine::Failure ("the plug-in has no editor");

        plugin->setProgram (program);
        zb::AudioThread audio (*plugin, {});
        audio.start();
        zb::Screenshot shot;

        {
            std::unique_ptr<zb::EditorHost> host;

            try
            {
                host = std::make_unique<zb::EditorHost> (*plugin);
            }
            catch (const std::runtime_error& e)
            {
                throw CommandLine::Failure (e.what());
            }

            if (! host->open (error))
                throw CommandLine::Failure (error);

            std::this_thread::sleep_for (std::chrono::duration<double> (seconds));

            // At least a few idle calls, so that the editor has shown what it was opened with.
            host->waitIdles (3);
            shot = host->screenshot();
            const auto rect = host->reportedRect();
            std::printf ("editor: %d x %d, first painted %.0f ms after effEditOpen, %lld idle calls, %lld audio blocks\n",
                         rect.width, rect.height, host->secondsToFirstPaint() * 1000.0,
                         (long long) host->idleCount(), (long long) audio.blocks());
            host->close();
        }

        audio.stop();

        if (zb::XSession::errorCount() > 0)
        {
            for (const auto& message : zb::XSession::errors())
                std::cerr << "tolvane_host: X error: " << message << "\n";

            throw CommandLine::Failure (std::to_string (zb::XSession::errorCount()) + " X errors while the editor was open");
        }

        if (! screenshotPath.empty())
        {
            if (! shot.writePng (screenshotPath, error))
                throw CommandLine::Failure (error);

            std::printf ("screenshot: %s\n", screenshotPath.c_str());
        }

        return 0;
    }
}

int main (int argc, char** argv)
{
    const std::vector<std::string> arguments (argv + 1, argv + argc);

    try
    {
        if (arguments.empty())
            throw CommandLine::UsageError ("missing command");

        const std::vector<std::string> rest (arguments.begin() + 1, arguments.end());

        if (arguments[0] == "info")
            return info (rest);

        if (arguments[0] == "render")
            return render (rest);

        if (arguments[0] == "editor")
            return editor (rest);

        throw CommandLine::UsageError ("unknown command " + arguments[0]);
    }
    catch (const CommandLine::UsageError& e)
    {
        std::cerr << "tolvane_host: " << e.what() << "\n" << usageText;
        return 2;
    }
    catch (const CommandLine::Failure& e)
    {
        std::cerr << "tolvane_host: " << e.what() << "\n";
        return 1;
    }
}
