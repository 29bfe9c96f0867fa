#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/vsthost/AudioThread.h"
#include "tools/vsthost/EditorHost.h"
#include "tools/vsthost/VstPlugin.h"
#include "tools/vsthost/XSession.h"

// The built plug-in with its editor in a real X11 window, as a Linux host
// shows it: the host's GUI thread opens the editor and calls effEditIdle every
// 20 ms, an audio thread plays 48 kHz blocks of a constant 0.5 in both
// channels meanwhile, and the test acts as the user (real pointer through
// XTest, pixels as the X server shows them) and as the host (automation on
// the audio thread, programs from the GUI thread, the gestures the plug-in
// reports). Every test starts with a fresh instance and the editor closed,
// and fails if any X error happened during it.
//
// A test of what the editor shows reads like the user's steps, for example:
//
//     openEditor();
//     const auto mark = editMark();
//     click (319, 338);                        // a button, in editor coordinates
//     waitTicks();                             // the editor's timers run on idle calls
//     for (int index : pointIndices)           // begin, automate..., end per value
//         EXPECT_TRUE (hasGesture (editsSince (mark), index));
//     EXPECT_EQ (pixel (100, 200), 0xffd2b467u);
//     waitForFreshAudio();                     // a whole record after the change
//     EXPECT_FALSE (pans (recentAudio()));
//
// and host-side changes with automate (index, value) (applied on the audio
// thread before its next block, returns once it was), setProgram (n) (on
// the GUI thread), drag (...) for the pointer held down along a line.
class EditorWindowFixture : public testing::Test
{
protected:
    static constexpr int editorWidth = 513;
    static constexpr int editorHeight = 663;
    static constexpr float inputLevel = 0.5f;

    void SetUp() override
    {
        xErrorsAtStart = zb::XSession::errorCount();
        std::string error;
        plugin = zb::VstPlugin::load (TOLVANE_VST_PATH, error);
        ASSERT_NE (plugin, nullptr) << error;

        zb::AudioThread::Options options;
        options.inputLevel = inputLevel;
        audio = std::make_unique<zb::AudioThread> (*plugin, options);
        audio->beforeBlock = [this] (zb::VstPlugin& p, std::int64_t block)
        {
            std::lock_guard<std::mutex> guard (automationLock);

            if (automationEachBlock != nullptr)
                automationEachBlock (p, block);
        };
        audio->start();
        host = std::make_unique<zb::EditorHost> (*plugin);
    }

    void TearDown() override
    {
        host.reset();
        audio.reset();
        plugin.reset();

        const auto errors = zb::XSession::errors();

        for (std::size_t i = (std::size_t) xErrorsAtStart; i < errors.size(); ++i)
            ADD_FAILURE() << "X error: " << errors[i];
    }

    // Opens the editor and waits until it has painted and its timers have
    // delivered what the processor queued when it opened.
    void openEditor()
    {
        std::string error;
        ASSERT_TRUE (host->open (error)) << error;
        waitTicks();
    }

    void closeEditor() { host->close(); }

    // Idle calls: the editor's timers and repaints run inside them, so a few
    // of them let a change reach the screen (its 50 ms timers tick at the
    // host's 20 ms idle rate here).
    void waitTicks (int idleCalls = 4)
    {
        ASSERT_TRUE (host->waitIdles (idleCalls)) << "the GUI thread stopped calling effEditIdle";
    }

    void click (int x, int y)                                  { host->click (x, y); }
    void drag (int fromX, int fromY, int toX, int toY)         { host->drag (fromX, fromY, toX, toY); }
    zb::Screenshot screenshot()                                { return host->screenshot(); }
    std::uint32_t pixel (int x, int y)                         { return host->screenshot().pixel (x, y); }

    // Host automation, set on the audio thread before its next block; returns
    // once a block has run after it.
    void automate (int index, float value)
    {
        audio->automate (index, value);
        ASSERT_TRUE (audio->waitBlocks (2)) << "the audio thread stopped";
    }

    // A program change as a host sends it, from its GUI thread.
    void setProgram (int program)
    {
        host->call ([&] { plugin->setProgram (program); });
    }

    float parameter (int index) { return plugin->getParameter (index); }

    // Everything the plug-in reports to the host after a mark.
    std::size_t editMark() { return plugin->edits().size(); }

    std::vector<zb::VstPlugin::Edit> editsSince (std::size_t mark)
    {
        const auto all = plugin->edits();
        return std::vector<zb::VstPlugin::Edit> (all.begin() + (std::ptrdiff_t) std::min (mark, all.size()), all.end());
    }

    // True when the edits hold a begin, at least one value and an end for the
    // parameter, in that order.
    static bool hasGesture (const std::vector<zb::VstPlugin::Edit>& edits, int index)
    {
        using Kind = zb::VstPlugin::Edit::Kind;
        int stage = 0;

        for (const auto& e : edits)
        {
            if (e.index != index)
                continue;

            if (stage == 0 && e.kind == Kind::begin)            stage = 1;
            else if (stage >= 1 && e.kind == Kind::automate)    stage = 2;
            else if (stage == 2 && e.kind == Kind::end)         return true;
        }

        return false;
    }

    // Waits until the whole audio record was rendered more than settleSeconds
    // after now: what a change sounds like once smoothing has passed.
    void waitForFreshAudio (double settleSeconds = 0.3)
    {
        const double seconds = audio->options.recordSeconds + settleSeconds;
        const auto blocks = (std::int64_t) std::ceil (seconds * audio->options.sampleRate / audio->options.blockSize);
        ASSERT_TRUE (audio->waitBlocks (blocks, seconds * 4.0 + 10.0)) << "the audio thread stopped";
    }

    zb::WavFile recentAudio() { return audio->recentOutput(); }

    // Panning moves the balance of left and right over time; a constant
    // input gives constant outputs when nothing pans.
    static bool pans (const zb::WavFile& out)
    {
        if (out.numSamples() == 0)
            return false;

        const auto [low, high] = std::minmax_element (out.channels[0].begin(), out.channels[0].end());
        return *high - *low > 1e-4f;
    }

    // Memory the whole process (the plug-in included) holds: its anonymous
    // and shared-memory pages (heap, images, X shared-memory buffers). Pages
    // of code and fonts are left out: they come and go with the page cache
    // and the first run of a code path, and are never a leak.
    static long heldKilobytes()
    {
        std::ifstream status ("/proc/self/status");
        std::string line;
        long total = 0;
        int found = 0;

        while (std::getline (status, line))
        {
            for (const char* field : { "RssAnon:", "RssShmem:" })
            {
                if (line.compare (0, std::strlen (field), field) == 0)
                {
                    total += std::atol (line.c_str() + std::strlen (field));
                    ++found;
                }
            }
        }

        return found == 2 ? total : -1;
    }

    // Host automation that runs on the audio thread before every block from
    // now on, like an automation lane playing (nullptr stops it).
    void automateEveryBlock (std::function<void (zb::VstPlugin&, std::int64_t block)> automation)
    {
        std::lock_guard<std::mutex> guard (automationLock);
        automationEachBlock = std::move (automation);
    }

    std::mutex automationLock;
    std::function<void (zb::VstPlugin&, std::int64_t)> automationEachBlock;

    std::unique_ptr<zb::VstPlugin> plugin;
    std::unique_ptr<zb::AudioThread> audio;
    std::unique_ptr<zb::EditorHost> host;
    int xErrorsAtStart = 0;
};
