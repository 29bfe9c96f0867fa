#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/vsthost/VstPlugin.h"
#include "tools/vsthost/WavFile.h"

namespace zb
{

// A host's audio thread: runs a prepared plug-in block after block at the pace
// of real time (or as fast as it can), applies host automation between blocks
// and keeps the last second or so of output for checks, while the GUI thread
// (EditorHost) shows the editor.
//
// Threads: the audio thread alone calls process and setParameter. automate,
// blocks, waitBlocks, recentOutput and cpuSeconds may be called from any
// thread; automation and the output record cross under a mutex that the audio
// thread holds only to copy a block (this is a test host, not a real-time
// one). beforeBlock is set before start and runs on the audio thread.
class AudioThread
{
public:
    struct Options
    {
        double sampleRate = 48000.0;
        int blockSize = 512;
        float inputLevel = 0.5f;        // a constant in both channels: the output reads the two pan gains
        bool realTime = true;           // false runs blocks back to back
        double recordSeconds = 1.0;
    };

    AudioThread (VstPlugin& plugin, const Options& options);
    ~AudioThread();

    AudioThread (const AudioThread&) = delete;
    AudioThread& operator= (const AudioThread&) = delete;

    // start prepares the plug-in (on the calling thread) and starts the thread;
    // stop waits for the block in flight.
    void start();
    void stop();

    // Host automation: set on the audio thread before the next block, in order.
    void automate (int index, float value);

    // Runs on the audio thread before every block, after the queued automation.
    std::function<void (VstPlugin&, std::int64_t block)> beforeBlock;

    std::int64_t blocks() const noexcept { return processedBlocks.load(); }

    // Waits until n more blocks have been processed; false after timeoutSeconds.
    bool waitBlocks (std::int64_t n, double timeoutSeconds = 10.0);

    // The last recordSeconds of output (less until that much has played).
    WavFile recentOutput();

    // CPU time the audio thread has used so far.
    double cpuSeconds() const;

    const Options options;

private:
    void run();

    VstPlugin& plugin;
    std::thread thread;
    std::atomic<bool> running { false };
    std::atomic<std::int64_t> processedBlocks { 0 };
    std::atomic<double> threadCpuSeconds { 0.0 };

    std::mutex lock;
    std::condition_variable blockDone;
    std::vector<VstPlugin::Automation> pendingAutomation;
    std::vector<std::vector<float>> record;   // [channel][frame], a ring
    std::size_t recordWrite = 0, recordFilled = 0;
};

} // namespace zb
