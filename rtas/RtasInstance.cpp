#include "rtas/RtasInstance.h"

#include "engine/product/AudioProcessor.h"
#include "rtas/RtasIdentity.h"
#include "rtas/TfxPresetExport.h"

#include <algorithm>
#include <cmath>

namespace zb
{

std::unique_ptr<RtasInstance> RtasInstance::create (void (*exportPresets)())
{
    std::unique_ptr<RtasInstance> instance;

    // A format wrapper reports no plug-in when the processor cannot be built
    // (its constructor throws when memory runs out); so does this one.
    try
    {
        instance.reset (new RtasInstance());
    }
    catch (...)
    {
        return nullptr;
    }

    // The settings files are a convenience: an export that fails (a full
    // disk, memory running out) costs them, never the instance just built.
    try
    {
        if (exportPresets != nullptr)
            exportPresets();
    }
    catch (...)
    {
    }

    return instance;
}

RtasInstance::RtasInstance()
    : processor (std::make_unique<AudioProcessor>())
{
}

RtasInstance::~RtasInstance()
{
    if (prepared)
        processor->releaseResources();

    processor.reset();
}

bool RtasInstance::prepare (double sampleRate, int maxBlockSize)
{
    if (! (std::isfinite (sampleRate) && sampleRate > 0.0) || maxBlockSize <= 0)
        return false;

    if (prepared)
        processor->releaseResources();

    processor->setPlayConfigDetails (rtasIdentity::numInputs, rtasIdentity::numOutputs, sampleRate, maxBlockSize);
    processor->setNonRealtime (false);
    processor->prepareToPlay (sampleRate, maxBlockSize);

    // The processor takes no MIDI from this host, but the buffer must never
    // allocate on the audio thread should it add any.
    midi.ensureSize (2048);
    preparedBlockSize = maxBlockSize;
    prepared = true;
    return true;
}

void RtasInstance::process (float* const* channels, int numSamples) noexcept
{
    if (! prepared || channels == nullptr || channels[0] == nullptr || channels[1] == nullptr || numSamples <= 0)
        return;

    const juce::ScopedNoDenormals noDenormals;
    const juce::ScopedLock lock (processor->getCallbackLock());
    const bool bypass = bypassed.load (std::memory_order_relaxed);

    // The processor was promised no larger blocks than it was prepared for.
    for (int start = 0; start < numSamples;)
    {
        const int length = std::min (preparedBlockSize, numSamples - start);
        buffer.setDataToReferTo (channels, rtasIdentity::numOutputs, start, length);
        start += length;
        midi.clear();

        if (processor->isSuspended())
            buffer.clear();
        else if (bypass)
            processor->processBlockBypassed (buffer, midi);
        else
            processor->processBlock (buffer, midi);
    }
}

const juce::MemoryBlock& RtasInstance::getState()
{
    state.reset();
    processor->getStateInformation (state);
    return state;
}

void RtasInstance::setState (const void* data, int size)
{
    if (data != nullptr && size > 0)
        processor->setStateInformation (data, size);
}

void RtasInstance::setBypass (bool shouldBeBypassed) noexcept
{
    bypassed.store (shouldBeBypassed, std::memory_order_relaxed);
}

} // namespace zb
