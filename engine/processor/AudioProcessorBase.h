#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/ports/AudioNode.h"
#include "engine/ports/PortBase.h"
#include "engine/ports/PortUnit.h"
#include "engine/processor/MidiControllers.h"

namespace zb
{

class AudioProcessorMixin;
class Document;
class ParameterSink;

// The host-facing half of the processor and the root node of an instance:
// parameter registry, programs, state chunks, MIDI controllers and learn, and
// the sub-processors.
//
// Threads:
// - Registration happens in the constructors only; the registry is then read
//   by every thread. Parameter values live in the ports (relaxed atomics) and
//   are written through setParameterValue by any thread: the host's automation
//   and MIDI on the audio thread, the editor on the message thread, program and
//   state loads on host threads. `edited` and `currentProgram` are atomics.
// - The document is guarded by documentLock, which program, name and state
//   operations take and the audio thread never does.
// - The editor's sink is an atomic pointer; a push counts itself in
//   sinkPushesInFlight around its use, and setParameterSink (message thread)
//   waits until no push through the old sink is running. Pushes never wait.
//   A program switch or a program or state load tells the sink so before its
//   values, from the thread that loads.
// - MIDI controllers and learn are MidiControllers' (its header says how
//   they cross threads); the processor hands it each block's MIDI on the
//   audio thread and a new editor's request for the mappings.
class AudioProcessorBase : public juce::AudioProcessor, public AudioNode
{
public:
    using ParameterPort = PortBase<1, 1>;

    // The parameter kinds; stored programs and the editor depend on them.
    enum Kind
    {
        ordinaryKind = 0,
        wavePointKind = 1,
        customKind = 2,
        reservedKind = 3
    };

    // Pieces of audio never exceed the length of the port store's buffers.
    static constexpr int subBlockSize = 512;

    AudioProcessorBase();
    ~AudioProcessorBase() override;

    // Registration, while the processor is built. Each returns the port it
    // registered; the index is the registration order.
    ParameterPort* addParameter (ParameterPort* port, const juce::String& name, int kind);
    ParameterPort* addSteppedParameter (const juce::String& name, int steps);
    void addReservedParameters (int count);
    ParameterPort* addUnitParameter (PortUnit& unit, const juce::String& name);
    void registerPort (ParameterPort* port);

    // The registered port of an index, or null outside the registry.
    ParameterPort* portAt (int index) const noexcept;
    int getParameterCount() const noexcept;

    // The one way a parameter value changes (host, MIDI, programs, editor).
    // The value is clamped first (clampedValue); indices outside the registry
    // are ignored.
    void setParameterValue (int index, float value, bool force);
    void loadProgram (int index, bool force);

    // What a value set becomes: clamped to 0..1, +inf giving 1 and -inf 0;
    // NaN counts as 0.
    static float clampedValue (float value) noexcept;

    // The value a host reads: a stepped port's step as a normalised value (the
    // last step exactly 1.0), a continuous port's last value. 0 outside the registry.
    float getParameterValue (int index) const noexcept;

    // The host's text of that value: "0.50".
    juce::String getParameterValueText (int index) const;

    // Writes every parameter's value into the current program of the document.
    virtual void storeCurrentProgram();

    // True from the first change of an ordinary or wave-point parameter on.
    bool isEdited() const noexcept { return edited.load (std::memory_order_relaxed); }

    // Sub-processors; the processor owns what it is given and deletes it.
    AudioProcessorMixin* getWaveProcessor() const noexcept;
    void setWaveProcessor (AudioProcessorMixin*) noexcept;
    AudioProcessorMixin* getMidiPortsProcessor() const noexcept;
    void setMidiPortsProcessor (AudioProcessorMixin*) noexcept;
    AudioProcessorMixin* getExtraMixin() const noexcept;
    void setExtraMixin (AudioProcessorMixin*) noexcept;
    AudioProcessorMixin* getScopeProcessor() const noexcept { return scopeProcessor.get(); }
    void setScopeProcessor (AudioProcessorMixin*) noexcept;

    // The editor link. An editor attaches itself as the last step of its
    // constructor, once its parameter queue exists (setParameterSink (this)),
    // and detaches as the first step of its destructor, before the queue goes
    // (setParameterSink (nullptr)). Detaching returns only when no push
    // through the old sink is still running, so the queue can then be
    // destroyed safely. Message thread; never from inside a push.
    void setParameterSink (ParameterSink* sink);
    ParameterSink* getParameterSink() const noexcept { return parameterSink.load (std::memory_order_acquire); }
    bool isEditorOpen() const noexcept { return getParameterSink() != nullptr; }

    // What createEditor does once the new editor has attached itself: queues
    // every parameter's value in index order, lets the extra sub-processor see
    // the current program without marking the instance edited, and posts each
    // existing MIDI mapping (139) in ascending parameter order. Message thread.
    void primeEditor();

    const MidiLearnMap& getMidiLearnMap() const noexcept { return midiControllers.getMap(); }

    // Message thread: tells the host now about the parameter changes that MIDI
    // controllers made (the notifier's timer does this every tick).
    void deliverHostNotifications() { midiControllers.deliverHostNotifications(); }

    // juce::AudioProcessor
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    // Bypassed blocks pass the audio through untouched.
    using juce::AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destination) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

protected:
    // A stepped ordinary parameter changed its step: the MIDI ports and the
    // extra sub-processor hear of it.
    virtual void parameterChanged (int index, int step);
    virtual void continuousParameterChanged (int index, float value);
    virtual void customParameterChanged (int index, float value, bool force);

    // Once per block, before any audio: controllers and MIDI learn.
    virtual void handleMidi (juce::MidiBuffer& midi);

    virtual void beginBlock (juce::AudioBuffer<float>&) {}
    virtual void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int start, int length) = 0;
    virtual void endBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

private:
    void pushToEditor (int index, const ParameterPort& port, int step, float value);
    void pushProgramChangeToEditor();
    void addHostParameter (int index);
    void storeCurrentProgramLocked();

    std::unique_ptr<Document> document;
    std::atomic<int> currentProgram { 0 };
    std::atomic<bool> edited { false };

    std::unique_ptr<AudioProcessorMixin> waveProcessor;
    std::unique_ptr<AudioProcessorMixin> midiPortsProcessor;
    std::unique_ptr<AudioProcessorMixin> extraMixin;
    std::unique_ptr<AudioProcessorMixin> scopeProcessor;

    std::vector<ParameterPort*> parameters;
    std::vector<std::unique_ptr<ParameterPort>> ownedPorts;

    MidiControllers midiControllers { *this };

    std::atomic<ParameterSink*> parameterSink { nullptr };
    std::atomic<int> sinkPushesInFlight { 0 };

    // Recursive: loading state loads a program, and hooks may ask for names.
    std::recursive_mutex documentLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorBase)
};

} // namespace zb
