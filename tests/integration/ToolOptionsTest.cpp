#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/ToolProcess.h"
#include "tools/vsthost/DemoSignal.h"
#include "tools/vsthost/WavFile.h"

// The project's tools run as a user runs them: a bad option or file must stop
// them with a message that says what is wrong and a non-zero status (2 for the
// command line, 1 for a file or plug-in), and leave no output behind.
class ToolOptionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-tools-XXXXXX").string();
        ASSERT_NE (mkdtemp (pattern.data()), nullptr);
        dir = pattern;

        write ("ok.wav", zb::DemoSignal::chord (44100.0, 1.0));
        auto mono = zb::DemoSignal::chord (44100.0, 0.5);
        mono.channels.resize (1);
        write ("mono.wav", mono);
        auto three = zb::DemoSignal::chord (44100.0, 0.5);
        three.channels.push_back (three.channels[0]);
        write ("three.wav", three);
        write ("empty.wav", zb::DemoSignal::constant (44100.0, 0, 0.0f));
        write ("slow.wav", zb::DemoSignal::chord (4000.0, 0.5));
        std::ofstream (path ("text.wav")) << "not audio";
        std::ofstream (path ("headonly.wav"), std::ios::binary).write ("RIFF\4\0\0\0WAVE", 12);
    }

    void TearDown() override
    {
        std::filesystem::remove_all (dir);
    }

    std::string path (const std::string& name) const { return (dir / name).string(); }

    void write (const std::string& name, const zb::WavFile& file)
    {
        std::string error;
        ASSERT_TRUE (file.write (path (name), error)) << error;
    }

    // DIR/ stands for the test's folder, PLUGIN for the built plug-in.
    std::string expand (std::string text) const
    {
        if (text == "PLUGIN")
            return TOLVANE_VST_PATH;

        for (auto at = text.find ("DIR/"); at != std::string::npos; at = text.find ("DIR/", at))
        {
            const auto folder = dir.string() + "/";
            text.replace (at, 4, folder);
            at += folder.size();
        }

        return text;
    }

    std::vector<std::string> expand (const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> result;

        for (const auto& a : arguments)
            result.push_back (expand (a));

        return result;
    }

    struct Case
    {
        std::vector<std::string> arguments;
        int status;
        std::string message;   // part of what the tool prints on stderr
    };

    void expectRejected (const std::string& tool, const std::string& output, const std::vector<Case>& cases)
    {
        for (const auto& c : cases)
        {
            const auto arguments = expand (c.arguments);
            std::string line;

            for (const auto& a : c.arguments)
                line += " " + a;

            SCOPED_TRACE (tool + line);
            const auto run = ToolProcess::run (tool, arguments);
            EXPECT_EQ (run.status, c.status);
            EXPECT_NE (run.err.find (expand (c.message)), std::string::npos) << run.err;
            EXPECT_FALSE (std::filesystem::exists (path (output))) << "a failed run left its output";
            std::filesystem::remove (path (output));
        }
    }

    std::filesystem::path dir;
};

TEST_F (ToolOptionsTest, HostRejectsBadCommandsOptionsAndFiles)
{
    const std::vector<Case> cases = {
        { {}, 2, "missing command" },
        { { "play", "PLUGIN" }, 2, "unknown command play" },
        { { "info" }, 2, "missing arguments" },
        { { "info", "PLUGIN", "extra" }, 2, "unexpected argument extra" },
        { { "info", "DIR/missing.so" }, 1, "cannot load DIR/missing.so" },
        { { "render", "PLUGIN" }, 2, "missing arguments" },
        { { "render", "PLUGIN", "DIR/out.wav", "--rate", "0" }, 2, "--rate must be a number from 8000 to 384000, not 0" },
        { { "render", "PLUGIN", "DIR/out.wav", "--rate", "nan" }, 2, "--rate must be a number from 8000 to 384000, not \"nan\"" },
        { { "render", "PLUGIN", "DIR/out.wav", "--rate", "48k" }, 2, "not \"48k\"" },
        { { "render", "PLUGIN", "DIR/out.wav", "--program", "99" }, 2, "--program must be a whole number from 0 to 15, not 99" },
        { { "render", "PLUGIN", "DIR/out.wav", "--program", "16" }, 2, "from 0 to 15, not 16" },
        { { "render", "PLUGIN", "DIR/out.wav", "--program", "-1" }, 2, "from 0 to 15, not -1" },
        { { "render", "PLUGIN", "DIR/out.wav", "--program", "1.5" }, 2, "--program must be a whole number from 0 to 15, not \"1.5\"" },
        { { "render", "PLUGIN", "DIR/out.wav", "--seconds", "abc" }, 2, "--seconds must be a number from 0.001 to 600, not \"abc\"" },
        { { "render", "PLUGIN", "DIR/out.wav", "--seconds", "-1" }, 2, "--seconds must be a number from 0.001 to 600, not -1" },
        { { "render", "PLUGIN", "DIR/out.wav", "--seconds", "0" }, 2, "not 0" },
        { { "render", "PLUGIN", "DIR/out.wav", "--seconds", "" }, 2, "not \"\"" },
        { { "render", "PLUGIN", "DIR/out.wav", "--bpm", "0" }, 2, "--bpm must be a number from 1 to 1000, not 0" },
        { { "render", "PLUGIN", "DIR/out.wav", "--bpm", "inf" }, 2, "not \"inf\"" },
        { { "render", "PLUGIN", "DIR/out.wav", "--block", "0" }, 2, "--block must be a whole number from 1 to 65536, not 0" },
        { { "render", "PLUGIN", "DIR/out.wav", "--block", "99999999999999999999" }, 2, "not \"99999999999999999999\"" },
        { { "render", "PLUGIN", "DIR/out.wav", "--frobnicate", "1" }, 2, "unknown option --frobnicate" },
        { { "render", "PLUGIN", "DIR/out.wav", "--program" }, 2, "--program needs a value" },
        { { "render", "PLUGIN", "DIR/out.wav", "stray" }, 2, "unexpected argument stray" },
        { { "render", "PLUGIN", "DIR/out.wav", "--input", "DIR/ok.wav", "--rate", "48000" }, 2, "with --input the file's own length and rate are used" },
        { { "render", "PLUGIN", "DIR/out.wav", "--input", "DIR/ok.wav", "--seconds", "2" }, 2, "with --input" },
        { { "render", "PLUGIN", "DIR/out.wav", "--input", "DIR/missing.wav" }, 1, "cannot open DIR/missing.wav: No such file or directory" },
        { { "render", "PLUGIN", "DIR/out.wav", "--input", "DIR/" }, 1, "not a file" },
        { { "render", "PLUGIN", "DIR/out.wav", "--input", "DIR/text.wav" }, 1, "DIR/text.wav is not a WAVE file" },
        { { "render", "PLUGIN", "DIR/out.wav", "--input", "DIR/headonly.wav" }, 1, "not a complete WAVE file" },
        { { "render", "PLUGIN", "DIR/out.wav", "--input", "DIR/three.wav" }, 1, "DIR/three.wav has 3 channels; only mono and stereo files are read" },
        { { "render", "PLUGIN", "DIR/out.wav", "--input", "DIR/empty.wav" }, 1, "DIR/empty.wav holds no audio" },
        { { "render", "PLUGIN", "DIR/out.wav", "--input", "DIR/slow.wav" }, 1, "DIR/slow.wav is at 4000 Hz; only 8000 to 384000 Hz are rendered" },
        { { "render", "DIR/ok.wav", "DIR/out.wav" }, 1, "cannot load DIR/ok.wav" },
        { { "render", "PLUGIN", "DIR/no/out.wav", "--seconds", "0.1" }, 1, "cannot write DIR/no/out.wav: No such file or directory" },
        { { "editor" }, 2, "missing arguments" },
        { { "editor", "PLUGIN", "--seconds", "-1" }, 2, "--seconds must be a number from 0 to 3600, not -1" },
        { { "editor", "PLUGIN", "--screenshot" }, 2, "--screenshot needs a value" },
        { { "editor", "PLUGIN", "--screenshot", "" }, 2, "--screenshot needs a file name" },
        { { "editor", "PLUGIN", "--bpm", "120" }, 2, "unknown option --bpm" },
    };

    expectRejected (TOLVANE_HOST_PATH, "out.wav", cases);
}

TEST_F (ToolOptionsTest, HostEditorNeedsAnXDisplay)
{
    const auto run = ToolProcess::run (TOLVANE_HOST_PATH, { "editor", TOLVANE_VST_PATH, "--screenshot", path ("out.png") }, { "DISPLAY" });
    EXPECT_EQ (run.status, 1);
    EXPECT_NE (run.err.find ("no X display (DISPLAY is not set; try xvfb-run)"), std::string::npos) << run.err;
    EXPECT_FALSE (std::filesystem::exists (path ("out.png")));
}

TEST_F (ToolOptionsTest, HostRendersTheLimitsItAccepts)
{
    const struct { std::vector<std::string> arguments; double rate; int frames; } cases[] = {
        { { "--program", "15", "--rate", "8000", "--seconds", "0.5", "--block", "1" }, 8000.0, 4000 },
        { { "--rate", "384000", "--seconds", "0.001", "--bpm", "1000" }, 384000.0, 384 },
        { { "--input", "DIR/mono.wav", "--block", "65536", "--bpm", "1" }, 44100.0, 22050 },
    };

    for (const auto& c : cases)
    {
        auto arguments = expand (c.arguments);
        arguments.insert (arguments.begin(), { "render", TOLVANE_VST_PATH, path ("out.wav") });
        const auto run = ToolProcess::run (TOLVANE_HOST_PATH, arguments);
        ASSERT_EQ (run.status, 0) << run.err;

        zb::WavFile out;
        std::string error;
        ASSERT_TRUE (out.read (path ("out.wav"), error)) << error;
        EXPECT_EQ (out.channels.size(), 2u);
        EXPECT_EQ (out.sampleRate, c.rate);
        EXPECT_EQ (out.numSamples(), c.frames);
    }
}

TEST_F (ToolOptionsTest, LevelPlotRejectsBadOptionsAndFiles)
{
    const std::vector<Case> cases = {
        { {}, 2, "missing arguments" },
        { { "DIR/ok.wav" }, 2, "missing arguments" },
        { { "DIR/ok.wav", "DIR/out.png", "stray" }, 2, "unexpected argument stray" },
        { { "DIR/ok.wav", "DIR/out.png", "--frobnicate", "1" }, 2, "unknown option --frobnicate" },
        { { "DIR/ok.wav", "DIR/out.png", "--bpm" }, 2, "--bpm needs a value" },
        { { "DIR/ok.wav", "DIR/out.png", "--bpm", "fast" }, 2, "--bpm must be a number from 1 to 1000, not \"fast\"" },
        { { "DIR/ok.wav", "DIR/out.png", "--bpm", "0" }, 2, "not 0" },
        { { "DIR/ok.wav", "DIR/out.png", "--window-ms", "0" }, 2, "--window-ms must be a number from 0.1 to 10000, not 0" },
        { { "DIR/ok.wav", "DIR/out.png", "--window-ms", "600" }, 1, "DIR/ok.wav (1 s) is shorter than two windows of 600 ms" },
        { { "DIR/missing.wav", "DIR/out.png" }, 1, "cannot open DIR/missing.wav: No such file or directory" },
        { { "DIR/text.wav", "DIR/out.png" }, 1, "is not a WAVE file" },
        { { "DIR/three.wav", "DIR/out.png" }, 1, "has 3 channels; only mono and stereo files are plotted" },
        { { "DIR/empty.wav", "DIR/out.png" }, 1, "holds no audio" },
        { { "DIR/ok.wav", "DIR/no/out.png" }, 1, "cannot write DIR/no/out.png" },
    };

    expectRejected (TOLVANE_LEVELPLOT_PATH, "out.png", cases);
}

TEST_F (ToolOptionsTest, LevelPlotDrawsMonoAndStereoFiles)
{
    for (const char* input : { "ok.wav", "mono.wav" })
    {
        const auto run = ToolProcess::run (TOLVANE_LEVELPLOT_PATH, { path (input), path ("out.png"), "--bpm", "120", "--title", "t" });
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_GT (std::filesystem::file_size (path ("out.png")), 0u);
        std::filesystem::remove (path ("out.png"));
    }
}
