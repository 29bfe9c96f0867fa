/*
 * Checks the built RTAS library from outside. nm lists its exported dynamic symbols, and a
 * separate host program is spawned against it with XDG_DATA_HOME set to a temporary folder, whose
 * files are then compared with the sixteen expected presets. runWithDataHome builds the child's
 * environment from this process's own, with any XDG_DATA_HOME replaced.
 */
#include "TemporaryDataHome.h"

#include "rtas/TfxPresetExport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace zb
{
namespace
{
    // The built library as a host sees it: only the four entry points are
    // visible, so that JUCE and the engine inside cannot clash with a host's.
    TEST (RtasLibraryFile, ExportsOnlyTheFourEntryPoints)
    {
        // -D reads the dynamic symbol table, --defined-only drops the symbols the library imports,
        // and the POSIX format puts each name first on its line, where it is cut at the first
        // space.
        const auto command = std::string (TOLVANE_NM) + " -D --defined-only --format=posix '" TOLVANE_RTAS_LIBRARY "'";
        auto* pipe = ::popen (command.c_str(), "r");
        ASSERT_NE (pipe, nullptr);

        juce::StringArray names;
        char line[4096];

        while (std::fgets (line, sizeof (line), pipe) != nullptr)
            names.add (juce::String (line).upToFirstOccurrenceOf (" ", false, false));

        // pclose gives nm's wait status; anything but 0 fails the test before the names are
        // compared.
        ASSERT_EQ (::pclose (pipe), 0);
        // The sort is case-sensitive, by character code: 'N' (78) and 'W' (87) come before '_'
        // (95), which gives the expected order.
        names.sort (false);
        EXPECT_EQ (names.joinIntoString (" "), "NewPlugIn WinPlugInClose WinPlugInOpen _PI_GetRoutineDescriptor");
    }

    // Runs a program with XDG_DATA_HOME set to `dataHome`; the exit code, or -1.
    int runWithDataHome (const std::vector<std::string>& arguments, const juce::File& dataHome)
    {
        const auto setting = "XDG_DATA_HOME=" + dataHome.getFullPathName().toStdString();
        std::vector<char*> environment;

        // Comparing the 14 characters of "XDG_DATA_HOME=" drops any inherited value, so only the
        // one built here reaches the child.
        for (auto** variable = environ; *variable != nullptr; ++variable)
            if (std::strncmp (*variable, "XDG_DATA_HOME=", 14) != 0)
                environment.push_back (*variable);

        // These pointers point into `setting` and `arguments`, and both stay alive until waitpid
        // returns.
        environment.push_back (const_cast<char*> (setting.c_str()));
        environment.push_back (nullptr);

        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back (const_cast<char*> (argument.c_str()));
        argv.push_back (nullptr);

        std::fflush (stdout);
        pid_t child;

        // argv[0] is taken as a path, with no PATH search. A failed spawn returns -1, as does a
        // child ended by a signal.
        if (::posix_spawn (&child, argv[0], nullptr, nullptr, argv.data(), environment.data()) != 0)
            return -1;

        int status = 0;

        if (::waitpid (child, &status, 0) != child || ! WIFEXITED (status))
            return -1;

        return WEXITSTATUS (status);
    }

    TEST (RtasHostProgram, DrivesTheLibraryAndLeavesExactlyTheSixteenPresets)
    {
        const test::TemporaryFolder dataHome;

        ASSERT_EQ (runWithDataHome ({ TOLVANE_RTAS_HOST, TOLVANE_RTAS_LIBRARY }, dataHome.get()), 0);

        juce::StringArray files;

        // The search is recursive, so a file anywhere in the folder, or an extra one, changes the
        // list that is compared. Every file must also be exactly TfxPresetExport::fileSize bytes.
        for (const auto& file : dataHome.get().findChildFiles (juce::File::findFiles, true))
        {
            files.add (file.getRelativePathFrom (dataHome.get()));
            EXPECT_EQ (file.getSize(), TfxPresetExport::fileSize) << file.getFileName();
        }

        files.sort (false);
        const juce::StringArray expected = {
            "01 Left to Right.tfx",       "02 Left to Right 2.tfx",     "03 Hard Left.tfx",
            "04 Ryhthm.tfx",              "05 Fast to Slow.tfx",        "06 Swoosh.tfx",
            "07 Left to Right Shy.tfx",   "08 Slow Walker.tfx",         "09 Opponents.tfx",
            "10 I am Right.tfx",          "11 Tonal Destruction.tfx",   "12 Tonal Destruction 2.tfx",
            "13 Tonal Destruction 3.tfx", "14 Saw Destruction.tfx",     "15 Shrill.tfx",
            "16 Init.tfx"
        };

        juce::StringArray expectedPaths;
        for (const auto& name : expected)
            expectedPaths.add ("Digidesign/DAE/Plug-In Settings/Tolvane2/" + name);

        EXPECT_EQ (files, expectedPaths);
    }
}
} // namespace zb
