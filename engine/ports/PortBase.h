#pragma once

#include <atomic>
#include <cstddef>

#include <juce_core/juce_core.h>

#include "engine/ports/StepRule.h"

namespace zb
{

// A named value or signal buffer of fixed shape: `channels` channels of
// `frames` floats each, channel after channel. A parameter is a port whose
// first buffer element is the value the signal path reads.
//
// Threads: a parameter's `value` and first buffer element are written by
// whichever thread sets the parameter and read by the audio thread, so they
// are only touched through getValue/setValue and first/setFirst (relaxed
// atomic accesses). The `written` flag is likewise atomic. The rest of a
// signal buffer belongs to the audio thread and is reached through
// channelData. steps, offset, kind, parameterIndex, name and waveIndex are set
// while the processor is built and only read afterwards.
template <int channels, int frames>
class PortBase
{
public:
    static_assert (channels == 1 || channels == 2, "a port is mono or stereo");
    static_assert (frames >= 1, "a port holds at least one frame");

    static constexpr int numChannels = channels;
    static constexpr int numFrames = frames;
    static constexpr int bufferSize = channels * frames;

    explicit PortBase (int stepCount = 0) noexcept : steps (stepCount)
    {
        channelData[0] = buffer;
        channelData[1] = channels == 2 ? buffer + frames : nullptr;
    }

    virtual ~PortBase() = default;

    // Readers keep raw pointers into a port: it never moves or copies.
    PortBase (const PortBase&) = delete;
    PortBase& operator= (const PortBase&) = delete;

    // The normalised value last stored by the parameter core; -1 = never stored.
    float getValue() const noexcept            { return value.load (std::memory_order_relaxed); }
    void setValue (float newValue) noexcept    { value.store (newValue, std::memory_order_relaxed); }

    // The first buffer element, as a parameter's reader and writer see it.
    float first() const noexcept
    {
        float result;
        __atomic_load (&buffer[0], &result, __ATOMIC_RELAXED);
        return result;
    }

    void setFirst (float newValue) noexcept
    {
        __atomic_store (&buffer[0], &newValue, __ATOMIC_RELAXED);
    }

    // True while every frame holds its own value; false when only the first
    // element means anything (a constant).
    bool isWritten() const noexcept            { return written.load (std::memory_order_relaxed); }
    void setWritten (bool isSignal) noexcept   { written.store (isSignal, std::memory_order_relaxed); }

    // The selected step of a stepped parameter, from its first element.
    int stepIndex() const noexcept             { return StepRule::stepOf (first(), steps); }

    int steps;

private:
    std::atomic<float> value { -1.0f };

public:
    float offset = 0.0f;

private:
    alignas (16) float buffer[static_cast<std::size_t> (bufferSize)] {};
    std::atomic<bool> written { false };

public:
    // Where readers find each channel; channel 1 is null in a mono port.
    float* channelData[2];

    int kind = 0;
    int parameterIndex = -1;
    juce::String name;
    int waveIndex = 0;
};

} // namespace zb
