#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "rtas/TfxPresetExport.h"

#include <atomic>
#include <memory>

namespace zb
{

/** One insert of the RTAS-style deliverable: the product's processor, with
    JUCE initialised for as long as the instance lives (the host may know
    nothing of JUCE). Every creation ends with the preset export, right after
    the processor is built, so that the export stays out of the engine the VST2
    plug-in shares.

    Threads: process() runs on the host's audio thread and holds the processor's
    callback lock while the processor runs, as JUCE's wrappers do. `bypassed` is
    atomic: any thread sets it, process() reads it. prepare(), the state calls
    and the destructor run on the host's other threads and never while process()
    runs, so `prepared`, `preparedBlockSize`, `state` and the buffers need no guard.
*/
class RtasInstance
{
public:
    /** A new instance, or null when the processor cannot be built. The preset
        export runs after the instance is built; an exception from it is
        swallowed (tests pass an export of their own).
    */
    static std::unique_ptr<RtasInstance> create (void (*exportPresets)() = installTfxPresets);

    ~RtasInstance();

    /** False (and nothing changes) for a rate or block size that is not positive. */
    bool prepare (double sampleRate, int maxBlockSize);

    /** Stereo, in place, in pieces of at most the prepared block size. Passes
        the audio unchanged before the first prepare().
    */
    void process (float* const* channels, int numSamples) noexcept;

    /** The processor's state block; valid until the next call or deletion. */
    const juce::MemoryBlock& getState();

    /** Hands a state block to the processor, which rejects what it cannot read. */
    void setState (const void* data, int size);

    void setBypass (bool shouldBeBypassed) noexcept;

    juce::AudioProcessor& getProcessor() noexcept { return *processor; }

private:
    RtasInstance();

    // Declared first so that JUCE outlives the processor.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::MemoryBlock state;
    std::atomic<bool> bypassed { false };
    int preparedBlockSize = 0;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE (RtasInstance)
};

} // namespace zb
