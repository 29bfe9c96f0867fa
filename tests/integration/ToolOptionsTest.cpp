/*
 * Runs the project's command-line tools, the VST host and the level plotter, as child processes
 * through ToolProcess. Each test works against files made in its own fresh temporary folder. Most
 * tests list Cases of arguments, expected exit status and part of the error text. expectRejected
 * snapshots the folder with folderContents before and after each run, to show a failed run changed
 * nothing. DIR/ and PLUGIN in arguments and messages are expanded to the test folder and the built
 * plug-in. Other tests render or plot at the accepted limits, and check outputs that already
 * exist, are links, or are the tool's own inputs.
 */
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "tests/integration/ToolProcess.h"
#include "tools/vsthost/DemoSignal.h"
#include "tools/vsthost/WavFile.h"

// The project's tools run as a user runs them: a bad option or file must stop
// them with a message that says what is wrong and a non-zero status (2 for the
// command line, 1 for a file or plug-in), and leave every file as it was: no
// output, partial or whole, and nothing given as the output damaged.
class ToolOptionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so pattern holds the created folder's
        // name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-tools-XXXXXX").string();
        // Without the folder there is nowhere to put the test files, so the test stops here.
        ASSERT_NE (mkdtemp (pattern.data()), nullptr);
        dir = pattern;

        // One second of a 44100 Hz stereo chord. The variants below each break one thing: one
        // channel, three channels, no samples, or a rate below the 8000 Hz the tools accept.
        write ("ok.wav", zb::DemoSignal::chord (44100.0, 1.0));
        auto mono = zb::DemoSignal::chord (44100.0, 0.5);
        mono.channels.resize (1);
        write ("mono.wav", mono);
        auto three = zb::DemoSignal::chord (44100.0, 0.5);
        three.channels.push_back (three.channels[0]);
        write ("three.wav", three);
        write ("empty.wav", zb::DemoSignal::constant (44100.0, 0, 0.0f));
        write ("slow.wav", zb::DemoSignal::chord (4000.0, 0.5));
        // Text under a .wav name, and a bare 12-byte RIFF/WAVE header with no chunks after it,
        // trigger the not-WAVE and incomplete-WAVE messages.
        std::ofstream (path ("text.wav")) << "not audio";
        std::ofstream (path ("headonly.wav"), std::ios::binary).write ("RIFF\4\0\0\0WAVE", 12);
    }

    void TearDown() override
    {
        // Removes the folder along with everything the tests and tools made in it.
        std::filesystem::remove_all (dir);
    }

    std::string path (const std::string& name) const { return (dir / name).string(); }

    static std::string contents (const std::string& file)
    {
        std::ifstream stream (file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    // The first bytes of the built plug-in: a library cut short, as a
    // copy interrupted on a full disk leaves it.
    void writeCutPlugin (const std::string& name, std::size_t bytes)
    {
        // Reads the whole built library and writes only its first bytes.
        std::ofstream (path (name), std::ios::binary) << contents (TOLVANE_VST_PATH).substr (0, bytes);
    }

    // Every entry of the test's folder, by name: its kind, inode and, for a
    // file, size and time of change; a file written in place or replaced
    // shows as changed without reading it.
    std::map<std::string, std::string> folderContents() const
    {
        std::map<std::string, std::string> entries;

        for (const auto& entry : std::filesystem::directory_iterator (dir))
        {
            struct stat status {};
            // lstat describes a link itself rather than its target, so a replaced or retargeted
            // link shows in its own entry.
            lstat (entry.path().c_str(), &status);
            std::string& text = entries[entry.path().filename().string()];
            // The file-type bits and inode tell a folder, FIFO, link or device from a file, and
            // mark an entry swapped for another.
            text = std::to_string (status.st_mode & S_IFMT) + " inode " + std::to_string (status.st_ino);

            // Size and nanosecond change time reveal a file written in place.
            if (S_ISREG (status.st_mode))
                text += " size " + std::to_string (status.st_size) + " changed " + std::to_string (status.st_mtim.tv_sec)
                        + "." + std::to_string (status.st_mtim.tv_nsec);
            else if (S_ISLNK (status.st_mode))
                text += " to " + std::filesystem::read_symlink (entry.path()).string();
            else if (S_ISCHR (status.st_mode))
                text += " device " + std::to_string (major (status.st_rdev)) + ":" + std::to_string (minor (status.st_rdev));
        }

        return entries;
    }

    void write (const std::string& name, const zb::WavFile& file)
    {
        std::string error;
        ASSERT_TRUE (file.write (path (name), error)) << error;
    }

    // DIR/ stands for the test's folder, PLUGIN for the built plug-in.
    std::string expand (std::string text) const
    {
        // Only an argument that is exactly PLUGIN is replaced, never the word inside a longer one.
        if (text == "PLUGIN")
            return TOLVANE_VST_PATH;

        for (auto at = text.find ("DIR/"); at != std::string::npos; at = text.find ("DIR/", at))
        {
            const auto folder = dir.string() + "/";
            text.replace (at, 4, folder);
            // The search resumes after the inserted folder, so a folder path that itself contains
            // DIR/ is not expanded again; for example, DIR/no/out.wav becomes <folder>/no/out.wav.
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

    // Each case must fail and leave the folder as it was: no output, no file
    // changed, removed or replaced, and no temporary file left behind.
    void expectRejected (const std::string& tool, const std::vector<Case>& cases, const ToolProcess::Setup& setup = {})
    {
        for (const auto& c : cases)
        {
            std::string line;

            // The arguments joined with leading spaces, so a failure names the run as it would be
            // typed.
            for (const auto& a : c.arguments)
                line += " " + a;

            SCOPED_TRACE (tool + line);
            // The snapshot is taken per case, so files made during setup are part of what must
            // stay unchanged.
            const auto before = folderContents();
            const auto run = ToolProcess::run (tool, expand (c.arguments), setup);
            EXPECT_FALSE (run.timedOut) << "the tool hung";
            // A signal of 0 means the tool exited on its own rather than being killed.
            EXPECT_EQ (run.signal, 0);
            EXPECT_EQ (run.status, c.status);
            // The expected message is expanded too, so it names the real folder path.
            EXPECT_NE (run.err.find (expand (c.message)), std::string::npos) << run.err;
            EXPECT_TRUE (folderContents() == before) << "the folder changed";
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
        { { "info", "DIR/half.so" }, 1, "cannot load DIR/half.so: the file is truncated" },
        { { "info", "DIR/header.so" }, 1, "cannot load DIR/header.so: the file is truncated" },
        { { "render", "DIR/half.so", "DIR/out.wav", "--seconds", "0.1" }, 1, "cannot load DIR/half.so: the file is truncated" },
        { { "info", "DIR/fifo" }, 1, "cannot load DIR/fifo: not a file" },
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

    // The cut libraries and the FIFO are made before any case runs, so they belong to every
    // before-snapshot.
    const auto size = std::filesystem::file_size (TOLVANE_VST_PATH);
    writeCutPlugin ("half.so", size / 2);
    // Half the library, and just its first 80 bytes; both must be reported as truncated, not
    // merely unloadable.
    writeCutPlugin ("header.so", 80);
    // A FIFO is not a regular file, and opening one for reading can block until a writer appears,
    // so the tool must refuse it by its kind.
    ASSERT_EQ (mkfifo (path ("fifo").c_str(), 0600), 0);

    expectRejected (TOLVANE_HOST_PATH, cases);
}

TEST_F (ToolOptionsTest, HostEditorNeedsAnXDisplay)
{
    // DISPLAY is left out of the tool's environment, so the editor must stop with status 1 and
    // create no screenshot.
    const auto run = ToolProcess::run (TOLVANE_HOST_PATH, { "editor", TOLVANE_VST_PATH, "--screenshot", path ("out.png") }, { "DISPLAY" });
    EXPECT_EQ (run.status, 1);
    EXPECT_NE (run.err.find ("no X display (DISPLAY is not set; try xvfb-run)"), std::string::npos) << run.err;
    EXPECT_FALSE (std::filesystem::exists (path ("out.png")));
}

// As every other file argument: a plug-in named without a folder is the file
// in the current folder, not a library for the system to search for.
TEST_F (ToolOptionsTest, HostLoadsAPluginNamedWithoutAFolder)
{
    // copy.so has no folder in its name, and dlopen searches the library path for such a name, so
    // the tool must resolve it against its working folder.
    std::filesystem::copy_file (TOLVANE_VST_PATH, path ("copy.so"));
    ToolProcess::Setup inTheFolder;
    // The tool runs inside the test folder, where copy.so is.
    inTheFolder.workingFolder = dir.string();

    const auto run = ToolProcess::run (TOLVANE_HOST_PATH, { "info", "copy.so" }, inTheFolder);
    EXPECT_EQ (run.status, 0) << run.err;
    // The info command prints the plug-in's name, Tolvane2, matching IdentityTest.
    EXPECT_NE (run.out.find ("name:        Tolvane2"), std::string::npos) << run.out;
}

TEST_F (ToolOptionsTest, HostRendersTheLimitsItAccepts)
{
    // Frames are rate × seconds: 8000 × 0.5 = 4000 and 384000 × 0.001 = 384. With --input, the
    // file's own 0.5 s at 44100 Hz gives 22050.
    const struct { std::vector<std::string> arguments; double rate; int frames; } cases[] = {
        { { "--program", "15", "--rate", "8000", "--seconds", "0.5", "--block", "1" }, 8000.0, 4000 },
        { { "--rate", "384000", "--seconds", "0.001", "--bpm", "1000" }, 384000.0, 384 },
        { { "--input", "DIR/mono.wav", "--block", "65536", "--bpm", "1" }, 44100.0, 22050 },
    };

    for (const auto& c : cases)
    {
        auto arguments = expand (c.arguments);
        // The command, the plug-in and the output go ahead of each case's options.
        arguments.insert (arguments.begin(), { "render", TOLVANE_VST_PATH, path ("out.wav") });
        const auto run = ToolProcess::run (TOLVANE_HOST_PATH, arguments);
        ASSERT_EQ (run.status, 0) << run.err;

        zb::WavFile out;
        std::string error;
        ASSERT_TRUE (out.read (path ("out.wav"), error)) << error;
        // The output stays stereo even when the input is mono.
        EXPECT_EQ (out.channels.size(), 2u);
        EXPECT_EQ (out.sampleRate, c.rate);
        EXPECT_EQ (out.numSamples(), c.frames);
    }
}

TEST_F (ToolOptionsTest, LevelPlotRejectsBadOptionsAndFiles)
{
    // A 600 ms window is within the option's range, so it fails with status 1 as a file problem:
    // two windows need 1.2 s, and ok.wav holds only 1 s.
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

    expectRejected (TOLVANE_LEVELPLOT_PATH, cases);
}

TEST_F (ToolOptionsTest, LevelPlotDrawsMonoAndStereoFiles)
{
    // Both a stereo and a mono input must plot.
    for (const char* input : { "ok.wav", "mono.wav" })
    {
        const auto run = ToolProcess::run (TOLVANE_LEVELPLOT_PATH, { path (input), path ("out.png"), "--bpm", "120", "--title", "t" });
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_GT (std::filesystem::file_size (path ("out.png")), 0u);
        // Removed so the next input's check sees its own output, not the previous one.
        std::filesystem::remove (path ("out.png"));
    }
}

// What is given as the output is replaced only when it is a file and none of
// the tool's inputs. Without a display: the editor must refuse before it
// opens a window.
TEST_F (ToolOptionsTest, ToolsRefuseOutputsThatAreNotFilesOrAreTheirInputs)
{
    // Outputs of each kind the tools must refuse: a folder, a FIFO, a symbolic link and a hard
    // link to ok.wav, a link to a copy of the plug-in, and a link to nothing.
    std::filesystem::create_directory (path ("folder"));
    ASSERT_EQ (mkfifo (path ("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink (path ("ok.wav"), path ("link.wav"));
    // A hard link shares ok.wav's inode under another name, so same-file checks must compare
    // identity, not names.
    std::filesystem::create_hard_link (path ("ok.wav"), path ("hard.wav"));
    std::filesystem::copy_file (TOLVANE_VST_PATH, path ("copy.so"));
    std::filesystem::create_symlink (path ("copy.so"), path ("alias.so"));
    std::filesystem::create_symlink (path ("nothing.png"), path ("dangling.png"));

    std::vector<Case> plotCases = {
        { { "DIR/ok.wav", "DIR/folder" }, 1, "cannot write DIR/folder: a folder, not a file" },
        { { "DIR/ok.wav", "DIR/fifo" }, 1, "cannot write DIR/fifo: a FIFO, not a file" },
        { { "DIR/ok.wav", "DIR/ok.wav" }, 1, "cannot write DIR/ok.wav: it is the same file as DIR/ok.wav" },
        { { "DIR/ok.wav", "DIR/link.wav" }, 1, "cannot write DIR/link.wav: it is the same file as DIR/ok.wav" },
        { { "DIR/hard.wav", "DIR/ok.wav" }, 1, "cannot write DIR/ok.wav: it is the same file as DIR/hard.wav" },
        { { "DIR/ok.wav", "DIR/dangling.png" }, 1, "cannot write DIR/dangling.png: a link that points to no file" },
    };
    // The plug-in is an input of render and editor, so writing over copy.so or its alias must be
    // refused as the same file.
    std::vector<Case> hostCases = {
        { { "render", "PLUGIN", "DIR/folder", "--seconds", "0.1" }, 1, "cannot write DIR/folder: a folder, not a file" },
        { { "render", "PLUGIN", "DIR/fifo", "--seconds", "0.1" }, 1, "cannot write DIR/fifo: a FIFO, not a file" },
        { { "render", "PLUGIN", "DIR/ok.wav", "--input", "DIR/ok.wav" }, 1, "cannot write DIR/ok.wav: it is the same file as DIR/ok.wav" },
        { { "render", "PLUGIN", "DIR/hard.wav", "--input", "DIR/link.wav" }, 1, "cannot write DIR/hard.wav: it is the same file as DIR/link.wav" },
        { { "render", "DIR/copy.so", "DIR/copy.so", "--seconds", "0.1" }, 1, "cannot write DIR/copy.so: it is the same file as DIR/copy.so" },
        { { "render", "DIR/copy.so", "DIR/alias.so", "--seconds", "0.1" }, 1, "cannot write DIR/alias.so: it is the same file as DIR/copy.so" },
        { { "editor", "PLUGIN", "--screenshot", "DIR/folder" }, 1, "cannot write DIR/folder: a folder, not a file" },
        { { "editor", "DIR/copy.so", "--screenshot", "DIR/alias.so" }, 1, "cannot write DIR/alias.so: it is the same file as DIR/copy.so" },
    };

    // A device node only where the test may make one; its numbers are those
    // of the null device, so that a tool writing into it harms nothing.
    if (geteuid() == 0 && mknod (path ("null").c_str(), S_IFCHR | 0666, makedev (1, 3)) == 0)
    {
        // Added only when the node could be made; otherwise these cases do not run.
        plotCases.push_back ({ { "DIR/ok.wav", "DIR/null" }, 1, "cannot write DIR/null: a device, not a file" });
        hostCases.push_back ({ { "render", "PLUGIN", "DIR/null", "--seconds", "0.1" }, 1, "cannot write DIR/null: a device, not a file" });
    }

    // With DISPLAY removed for every case, each editor case must be refused on its output before
    // it gets as far as the display.
    ToolProcess::Setup noDisplay;
    noDisplay.unset = { "DISPLAY" };
    expectRejected (TOLVANE_LEVELPLOT_PATH, plotCases, noDisplay);
    expectRejected (TOLVANE_HOST_PATH, hostCases, noDisplay);
}

// An output that is already there is replaced as a whole, keeping its
// permissions; one named through a link is replaced where the link points.
TEST_F (ToolOptionsTest, ToolsReplaceAnOldOutputWhereItIs)
{
    // The old outputs hold text, so a replaced file can be told apart by its new content.
    std::ofstream (path ("old.png")) << "the previous plot";
    std::ofstream (path ("old.wav")) << "the previous render";
    // These are the permissions the tools must carry over to the replaced files.
    std::filesystem::permissions (path ("old.png"), std::filesystem::perms (0640));
    std::filesystem::permissions (path ("old.wav"), std::filesystem::perms (0640));
    std::filesystem::create_symlink (path ("old.png"), path ("link.png"));
    // The entry count before the runs; a temporary file left behind would raise it.
    const auto names = folderContents().size();

    const auto plot = ToolProcess::run (TOLVANE_LEVELPLOT_PATH, { path ("ok.wav"), path ("link.png") });
    // The render names old.wav directly, while the plot reaches old.png through link.png.
    const auto render = ToolProcess::run (TOLVANE_HOST_PATH, { "render", TOLVANE_VST_PATH, path ("old.wav"), "--seconds", "0.1" });
    EXPECT_EQ (plot.status, 0) << plot.err;
    EXPECT_EQ (render.status, 0) << render.err;

    // The link itself survives, and the plot went into old.png, where it points.
    EXPECT_TRUE (std::filesystem::is_symlink (path ("link.png")));
    // Bytes 1 to 3 of a PNG signature spell PNG.
    EXPECT_EQ (contents (path ("old.png")).substr (1, 3), "PNG");
    zb::WavFile rendered;
    std::string error;
    EXPECT_TRUE (rendered.read (path ("old.wav"), error)) << error;

    for (const char* name : { "old.png", "old.wav" })
        EXPECT_EQ (std::filesystem::status (path (name)).permissions(), std::filesystem::perms (0640)) << name;

    EXPECT_EQ (folderContents().size(), names) << "a temporary file was left behind";
}

// A write that fails part-way (here at a file size limit, as on a full disk)
// leaves neither a partial output nor a changed old one.
TEST_F (ToolOptionsTest, ToolsLeaveNoPartialOutputWhenAWriteFails)
{
    // The old outputs must survive a failed replacement unchanged, and out.png and out.wav must
    // not appear at all.
    std::ofstream (path ("old.png")) << "the previous plot";
    std::ofstream (path ("old.wav")) << "the previous render";

    std::vector<Case> plotCases = {
        { { "DIR/ok.wav", "DIR/out.png" }, 1, "cannot write DIR/out.png: File too large" },
        { { "DIR/ok.wav", "DIR/old.png" }, 1, "cannot write DIR/old.png: File too large" },
    };
    std::vector<Case> hostCases = {
        { { "render", "PLUGIN", "DIR/out.wav", "--seconds", "1" }, 1, "cannot write DIR/out.wav: File too large" },
        { { "render", "PLUGIN", "DIR/old.wav", "--seconds", "1" }, 1, "cannot write DIR/old.wav: File too large" },
    };

    // The editor case needs a display to reach its screenshot write, so it runs only where one is
    // set.
    if (std::getenv ("DISPLAY") != nullptr)
        hostCases.push_back ({ { "editor", "PLUGIN", "--seconds", "0", "--screenshot", "DIR/old.png" }, 1, "cannot write DIR/old.png: File too large" });

    ToolProcess::Setup fullDisk;
    // Any write past 4096 bytes fails with the system's file-too-large error; every case's output
    // is expected to pass that size.
    fullDisk.fileSizeLimit = 4096;
    expectRejected (TOLVANE_LEVELPLOT_PATH, plotCases, fullDisk);
    expectRejected (TOLVANE_HOST_PATH, hostCases, fullDisk);
}

TEST_F (ToolOptionsTest, LevelPlotRefusesSamplesThatAreNotFiniteAndPlotsHugeOnes)
{
    // Sample 1000 lies at 1000 / 44100 ≈ 0.023 s, and channels are counted from 1, so index 1 is
    // channel 2.
    const struct { const char* name; float value; const char* message; } cases[] = {
        { "inf.wav", INFINITY, "DIR/inf.wav: channel 2 is inf at 0.023 s (sample 1000); only finite samples are plotted" },
        { "minusinf.wav", -INFINITY, "DIR/minusinf.wav: channel 2 is -inf at 0.023 s (sample 1000)" },
        { "nan.wav", NAN, "DIR/nan.wav: channel 2 is nan at 0.023 s (sample 1000)" },
    };
    // A plot takes well under a second; a hang must not hold the test run up for long.
    ToolProcess::Setup quick;
    quick.timeoutSeconds = 20.0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto file = zb::DemoSignal::chord (44100.0, 1.0);
        file.channels[1][1000] = c.value;
        write (c.name, file);

        // Each file gets its own expectRejected call, so the before-snapshot includes the file
        // just written.
        const std::vector<Case> rejected = { { { std::string ("DIR/") + c.name, "DIR/out.png" }, 1, c.message } };
        expectRejected (TOLVANE_LEVELPLOT_PATH, rejected, quick);
    }

    // Levels near the largest float still get a round axis above them.
    for (const float value : { FLT_MAX, -FLT_MAX, FLT_MAX / 3.0f })
    {
        SCOPED_TRACE (value);
        // One second at 44100 Hz of a single value near the float limit, rewritten into the same
        // huge.wav on each pass.
        write ("huge.wav", zb::DemoSignal::constant (44100.0, 44100, value));
        const auto run = ToolProcess::run (TOLVANE_LEVELPLOT_PATH, { path ("huge.wav"), path ("out.png") }, quick);
        EXPECT_FALSE (run.timedOut) << "the tool hung";
        EXPECT_EQ (run.status, 0) << run.err;
        // out.png is overwritten on each pass, and together with status 0, a non-empty file shows
        // this run drew it.
        EXPECT_GT (std::filesystem::file_size (path ("out.png")), 0u);
    }
}
