#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/events/CircularFifo.h"

namespace zb
{

// Tells the host about parameter changes that MIDI controllers made on the
// audio thread. JUCE's notification takes listener locks that the message
// thread holds while listeners come and go, so the audio thread only queues
// the change here and the message thread passes it on at the next tick.
//
// Threads: post is called by the audio thread alone (the ring's one writer);
// the timer and deliver run on the message thread (its one reader). start and
// stop are for the message thread.
class HostNotifier : private juce::Timer
{
public:
    static constexpr int capacity = 512;
    static constexpr int tickMilliseconds = 50;

    explicit HostNotifier (juce::AudioProcessor& owner) noexcept : processor (owner) {}
    ~HostNotifier() override;

    // Audio thread. A full ring drops the change: the host misses one value of
    // a controller that is being moved, and the next one follows.
    void post (int parameterIndex, float value) noexcept;

    // Message thread. Starting twice is harmless.
    void start();
    void stop();
    bool isRunning() const noexcept { return isTimerRunning(); }

    // Message thread: passes every queued change on to the host.
    void deliver();

private:
    struct Change
    {
        int index = -1;
        float value = 0.0f;
    };

    void timerCallback() override { deliver(); }

    juce::AudioProcessor& processor;
    CircularFifo<Change, capacity> changes;
};

} // namespace zb
