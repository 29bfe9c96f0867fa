/*
 * Drives a VstPlugin from its own thread: start prepares the plug-in and launches run, which loops
 * until stop clears running. Each pass takes the automation queued by automate and applies it,
 * calls beforeBlock, then processes one block of constant input. The output goes into a
 * two-channel ring under the mutex, after which processedBlocks is bumped and waitBlocks callers
 * are woken. recentOutput reads the ring back oldest first under the same mutex. In real-time mode
 * the loop sleeps to a steady_clock deadline that moves on one block length per pass.
 */
#include "tools/vsthost/AudioThread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace zb
{

namespace
{
    // Seconds of CPU time the calling thread has used; only the difference between two readings on
    // the same thread means anything.
    double threadCpuNow()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
    }
}

AudioThread::AudioThread (VstPlugin& p, const Options& o)
    : options (o), plugin (p)
{
    // Ring length in frames, at least one so the modulo in run and recentOutput never divides by
    // zero: 48000 Hz times 1.0 s gives 48000 frames.
    const auto frames = (std::size_t) std::max (1L, std::lround (options.sampleRate * options.recordSeconds));
    record.assign (2, std::vector<float> (frames, 0.0f));
}

AudioThread::~AudioThread()
{
    stop();
}

void AudioThread::start()
{
    // A second start while running neither prepares the plug-in again nor assigns over a joinable
    // std::thread, which would terminate the program.
    if (running.load())
        return;

    plugin.prepare (options.sampleRate, options.blockSize);
    running.store (true);
    thread = std::thread ([this] { run(); });
}

void AudioThread::stop()
{
    // Clearing running ends run's loop after the block in flight, and join waits for that block. A
    // second call, as from the destructor, finds nothing joinable.
    running.store (false);

    if (thread.joinable())
        thread.join();
}

void AudioThread::automate (int index, float value)
{
    std::lock_guard<std::mutex> guard (lock);
    pendingAutomation.push_back ({ index, value });
}

bool AudioThread::waitBlocks (std::int64_t n, double timeoutSeconds)
{
    // The target counts from the blocks done at the call: 100 done and n = 5 waits for 105.
    const auto target = processedBlocks.load() + n;
    std::unique_lock<std::mutex> guard (lock);
    // A stop also satisfies the predicate, so the second check makes a thread that stopped short
    // return false.
    return blockDone.wait_for (guard, std::chrono::duration<double> (timeoutSeconds),
                               [&] { return processedBlocks.load() >= target || ! running.load(); })
        && processedBlocks.load() >= target;
}

WavFile AudioThread::recentOutput()
{
    std::lock_guard<std::mutex> guard (lock);
    WavFile out;
    out.sampleRate = options.sampleRate;
    // The oldest frame sits recordFilled behind recordWrite, and adding size first keeps the
    // unsigned index from wrapping: size 48000, write 100, filled 48000 starts at (100 + 48000 -
    // 48000) % 48000 = 100.
    const auto size = record[0].size();

    for (const auto& ring : record)
    {
        std::vector<float> channel;
        channel.reserve (recordFilled);

        for (std::size_t i = 0; i < recordFilled; ++i)
            channel.push_back (ring[(recordWrite + size - recordFilled + i) % size]);

        out.channels.push_back (std::move (channel));
    }

    return out;
}

double AudioThread::cpuSeconds() const
{
    return threadCpuSeconds.load();
}

void AudioThread::run()
{
    const auto blockSize = (std::size_t) options.blockSize;
    std::vector<float> inLeft (blockSize, options.inputLevel), inRight (blockSize, options.inputLevel);
    std::vector<float> outLeft (blockSize), outRight (blockSize);
    const float* inputs[2] = { inLeft.data(), inRight.data() };
    float* outputs[2] = { outLeft.data(), outRight.data() };
    std::vector<VstPlugin::Automation> automation;

    // Block length in steady_clock ticks: 512 frames at 48000 Hz is about 10.67 ms.
    const auto blockTime = std::chrono::duration_cast<std::chrono::steady_clock::duration> (
        std::chrono::duration<double> (options.blockSize / options.sampleRate));
    auto due = std::chrono::steady_clock::now();
    const double cpuAtStart = threadCpuNow();

    for (std::int64_t block = 0; running.load(); ++block)
    {
        {
            std::lock_guard<std::mutex> guard (lock);
            // The swap empties the queue in one short lock and hands it the cleared vector, so
            // automate can keep appending while parameters are set outside the lock.
            automation.swap (pendingAutomation);
        }

        for (const auto& a : automation)
            plugin.setParameter (a.index, a.value);

        automation.clear();

        if (beforeBlock != nullptr)
            beforeBlock (plugin, block);

        plugin.process (inputs, outputs, options.blockSize);

        {
            std::lock_guard<std::mutex> guard (lock);
            const auto size = record[0].size();

            for (std::size_t i = 0; i < blockSize; ++i)
            {
                record[0][recordWrite] = outLeft[i];
                record[1][recordWrite] = outRight[i];
                recordWrite = (recordWrite + 1) % size;
            }

            // Grows one block at a time until it caps at the ring length.
            recordFilled = std::min (size, recordFilled + blockSize);
            // Stored under the lock, so a waitBlocks predicate checked under it cannot miss this
            // block.
            processedBlocks.store (block + 1);
        }

        blockDone.notify_all();
        threadCpuSeconds.store (threadCpuNow() - cpuAtStart);

        // A late block is not made up for with a burst: real time moves on.
        if (options.realTime)
        {
            // With 10.67 ms blocks, a pass that ends 30 ms late sleeps not at all, and the next
            // deadline counts from then.
            due = std::max (due + blockTime, std::chrono::steady_clock::now());
            std::this_thread::sleep_until (due);
        }
    }

    // A final notify lets waiters see running false and return at once instead of waiting out
    // their timeout.
    blockDone.notify_all();
}

} // namespace zb
