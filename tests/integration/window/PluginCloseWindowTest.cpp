#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tools/vsthost/AudioThread.h"
#include "tools/vsthost/EditorHost.h"
#include "tools/vsthost/VstPlugin.h"
#include "tools/vsthost/XSession.h"

// A host deletes a track or closes a session while the plug-in's window is
// open: it stops audio and sends effClose with the editor still open, then
// takes its window away. Whether the plug-in survives that depends on what
// its framework's threads happen to be doing, so each run is a process of its
// own (gtest's threadsafe death-test style runs the statement in a freshly
// started copy of this program): a crash or a sanitizer report ends that
// process, not the test program, and the run counts as failed.
namespace
{

// The child's end. What is under test is over by then, and a sanitizer's
// leak check at exit has nothing to say about it: it trips over the dynamic
// loader's own memory and thread-local blocks of libraries the plug-in's
// framework loaded and unloaded again.
[[noreturn]] void endChild (int status)
{
    std::fflush (stderr);
    std::_Exit (status);
}

// Runs in the child: returns only by ending the process, with 0 when the
// plug-in came through and every step did what a host expects.
[[noreturn]] void closePluginWithItsEditorOpen()
{
    const int xErrorsAtStart = zb::XSession::errorCount();
    std::string error;
    auto plugin = zb::VstPlugin::load (TOLVANE_VST_PATH, error);

    if (plugin == nullptr)
    {
        std::fprintf (stderr, "%s\n", error.c_str());
        endChild (2);
    }

    auto audio = std::make_unique<zb::AudioThread> (*plugin, zb::AudioThread::Options {});
    audio->start();
    auto host = std::make_unique<zb::EditorHost> (*plugin);

    if (! host->open (error))
    {
        std::fprintf (stderr, "%s\n", error.c_str());
        endChild (3);
    }

    host->waitIdles (4);

    // A click on the flat-shape button, then the pointer across the editor:
    // the release, the click's edits, the wave's redraw and the controls'
    // hover repaints are still on their way while the host closes.
    host->movePointer (319, 338);
    host->waitIdles (1);
    host->pressButton();
    host->waitIdles (1);
    host->releaseButton();

    for (int i = 0; i < 40; ++i)
        host->movePointer (100 + 5 * i, 100 + 5 * i);

    audio->stop();
    host->closePluginWhileOpen ([&] { plugin.reset(); });
    host.reset();
    audio.reset();

    const int xErrors = zb::XSession::errorCount() - xErrorsAtStart;

    if (xErrors != 0)
    {
        for (const auto& e : zb::XSession::errors())
            std::fprintf (stderr, "X error: %s\n", e.c_str());

        endChild (4);
    }

    endChild (0);
}

} // namespace

TEST (PluginCloseWindowTest, EffCloseWithTheEditorOpenEndsTheEditorAndThePluginCleanlyIn20Runs)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    for (int run = 0; run < 20; ++run)
        EXPECT_EXIT (closePluginWithItsEditorOpen(), testing::ExitedWithCode (0), "") << "run " << run;
}
