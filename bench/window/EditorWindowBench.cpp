// The editor in a real X11 window, through the project's own host, with audio
// running at 48 kHz in blocks of 512 on a thread of its own (as a host plays):
//
// - OpenToFirstPaint: from the effEditOpen call to the first idle call after
//   which the window shows the editor's pixels. Argument: the host's idle
//   interval in ms (20 as hosts do, 1 to see the editor's own cost).
// - MessageThreadCpu: the share of one core the GUI thread uses while the
//   editor is open (on Linux it is the plug-in's message thread then: its
//   timers and repaints run inside effEditIdle). Argument 1 adds host
//   automation of "Mix", "Used Wave" and a point on every block.
//
// Needs an X display: run it under xvfb-run.
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "tools/vsthost/AudioThread.h"
#include "tools/vsthost/EditorHost.h"
#include "tools/vsthost/VstPlugin.h"
#include "tools/vsthost/XSession.h"

namespace
{
    struct Session
    {
        explicit Session (int idleMilliseconds)
        {
            std::string error;
            plugin = zb::VstPlugin::load (TOLVANE_VST_PATH, error);

            if (plugin == nullptr)
                throw std::runtime_error (error);

            audio = std::make_unique<zb::AudioThread> (*plugin, zb::AudioThread::Options {});
            audio->start();
            host = std::make_unique<zb::EditorHost> (*plugin, idleMilliseconds);
        }

        ~Session()
        {
            host.reset();
            audio.reset();
        }

        std::unique_ptr<zb::VstPlugin> plugin;
        std::unique_ptr<zb::AudioThread> audio;
        std::unique_ptr<zb::EditorHost> host;
    };

    void OpenToFirstPaint (benchmark::State& state)
    {
        Session session ((int) state.range (0));
        double openCallSeconds = 0.0;

        for (auto _ : state)
        {
            std::string error;

            if (! session.host->open (error))
            {
                state.SkipWithError (error.c_str());
                break;
            }

            const auto started = std::chrono::steady_clock::now();

            while (session.host->secondsToFirstPaint() < 0.0
                   && std::chrono::steady_clock::now() - started < std::chrono::seconds (5))
                std::this_thread::sleep_for (std::chrono::microseconds (200));

            const double seconds = session.host->secondsToFirstPaint();
            openCallSeconds += session.host->secondsInOpen();
            session.host->close();

            if (seconds < 0.0)
            {
                state.SkipWithError ("the editor painted nothing within 5 s");
                break;
            }

            state.SetIterationTime (seconds);
        }

        state.counters["effEditOpen_ms"] = benchmark::Counter (openCallSeconds * 1000.0 / (double) state.iterations());
    }

    void MessageThreadCpu (benchmark::State& state)
    {
        Session session (20);

        if (state.range (0) != 0)
        {
            session.audio->stop();
            session.audio->beforeBlock = [] (zb::VstPlugin& p, std::int64_t block)
            {
                const float ramp = (float) (block % 96) / 95.0f;
                p.setParameter (16, ramp);
                p.setParameter (1, (float) ((block / 50) % 10) / 10.0f);
                p.setParameter (25, 1.0f - ramp);
            };
            session.audio->start();
        }

        std::string error;

        if (! session.host->open (error))
        {
            state.SkipWithError (error.c_str());
            return;
        }

        // Past the first paint and the first deliveries of the parameter queue.
        session.host->waitIdles (10);
        double cpu = 0.0, audioCpu = 0.0, wall = 0.0;

        for (auto _ : state)
        {
            const double cpuBefore = session.host->guiCpuSeconds();
            const double audioBefore = session.audio->cpuSeconds();
            const auto started = std::chrono::steady_clock::now();
            std::this_thread::sleep_for (std::chrono::seconds (5));
            const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();
            cpu += session.host->guiCpuSeconds() - cpuBefore;
            audioCpu += session.audio->cpuSeconds() - audioBefore;
            wall += seconds;
            state.SetIterationTime (seconds);
        }

        session.host->close();
        state.counters["message_thread_cpu_percent"] = benchmark::Counter (100.0 * cpu / wall);
        state.counters["audio_thread_cpu_percent"] = benchmark::Counter (100.0 * audioCpu / wall);
    }
}

BENCHMARK (OpenToFirstPaint)->Arg (20)->Arg (1)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (30);
BENCHMARK (MessageThreadCpu)->Arg (0)->Arg (1)->UseManualTime()->Unit (benchmark::kSecond)->Iterations (2);

int main (int argc, char** argv)
{
    // The host's X set-up comes before the first plug-in loads.
    std::string error;

    if (! zb::XSession::prepare (error))
    {
        std::cerr << "EditorWindowBench: " << error << "\n";
        return 1;
    }

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (zb::XSession::errorCount() > 0)
    {
        std::cerr << "EditorWindowBench: " << zb::XSession::errorCount() << " X errors\n";
        return 1;
    }

    return 0;
}
