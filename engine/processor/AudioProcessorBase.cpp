/*
 * Connects the host to the engine's parameter ports, programs and sub-processors. Constructors
 * register ports, one host parameter each, in index order. Every value change, whether from the
 * host, MIDI, the editor or a program load, goes through setParameterValue, which clamps the
 * value, finds its step, writes the port and tells the sub-processors and the editor. Program and
 * state calls lock the document, store the outgoing program's values and load the new ones through
 * that same path. processBlock merges and handles MIDI, then renders the block in pieces of at
 * most subBlockSize samples and gives every sub-processor the end of the block.
 */
#include "engine/processor/AudioProcessorBase.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/bank/Document.h"
#include "engine/bank/ProgramLayout.h"
#include "engine/events/ActionEvent.h"
#include "engine/math/AudioMath.h"
#include "engine/ports/StepRule.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/processor/HostParameter.h"
#include "engine/processor/ParameterSink.h"
#include "engine/processor/ParameterText.h"

namespace zb
{

namespace
{
    const juce::String productName ("Tolvane2");
    const juce::String bankTooNewText ("Unable to load bank. It has been saved with a newer version of the software.");
    const juce::String presetTooNewText ("Unable to load preset. It has been saved with a newer version of the software.");
    const juce::String presetLoadedText ("Loaded preset.");

    // Every program entry point checks this first, so only indices 0..programCount - 1 reach the
    // document.
    bool isProgramIndex (int index) noexcept
    {
        return index >= 0 && index < programLayout::programCount;
    }
}

// Comparisons alone clamp the infinities: -inf gives 0 and +inf gives 1, and 1.7 gives 1. NaN
// fails both comparisons, so it has to be caught before them.
float AudioProcessorBase::clampedValue (float value) noexcept
{
    // A NaN points nowhere; an infinity is just far out of range on its side.
    if (std::isnan (value))
        return 0.0f;

    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// The base node gets no parent, which makes the processor the root node; each sub-processor passes
// this processor as its parent.
AudioProcessorBase::AudioProcessorBase()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      AudioNode (nullptr),
      document (std::make_unique<Document>())
{
    // Room for the product's parameters, so registration does not regrow.
    parameters.reserve ((size_t) programLayout::parameterCount);
}

AudioProcessorBase::~AudioProcessorBase()
{
    // MIDI controller notifications to the host stop first, while every port and sub-processor
    // still exists.
    midiControllers.stopHostNotifications();

    // Sub-processors are child nodes: they go before the root node's dispatcher, ports and math.
    waveProcessor.reset();
    midiPortsProcessor.reset();
    extraMixin.reset();
    scopeProcessor.reset();
    document.reset();

    parameters.clear();
}

//==============================================================================
AudioProcessorBase::ParameterPort* AudioProcessorBase::addParameter (ParameterPort* port, const juce::String& name, int kind)
{
    // A null port registers nothing and takes no index.
    if (port == nullptr)
        return nullptr;

    port->name = name;
    port->kind = kind;
    registerPort (port);
    return port;
}

AudioProcessorBase::ParameterPort* AudioProcessorBase::addSteppedParameter (const juce::String& name, int steps)
{
    // ownedPorts keeps the port alive for as long as the registry holds its pointer.
    ownedPorts.push_back (std::make_unique<ParameterPort> (steps));
    return addParameter (ownedPorts.back().get(), name, ordinaryKind);
}

void AudioProcessorBase::addReservedParameters (int count)
{
    // Each reserved slot is a continuous port of reservedKind; a count of 0 or less adds none.
    for (int i = 0; i < count; ++i)
    {
        ownedPorts.push_back (std::make_unique<ParameterPort> (0));
        addParameter (ownedPorts.back().get(), "X (Reserved)", reservedKind);
    }
}

AudioProcessorBase::ParameterPort* AudioProcessorBase::addUnitParameter (PortUnit& unit, const juce::String& name)
{
    // The unit's own value port is registered and is not put in ownedPorts, so the unit has to
    // outlive the registry.
    return addParameter (&unit.value, name, ordinaryKind);
}

void AudioProcessorBase::registerPort (ParameterPort* port)
{
    if (port == nullptr)
        return;

    // The new index is the registry's size before the push: the first port gets 0, the second 1.
    const int index = (int) parameters.size();
    parameters.push_back (port);
    port->parameterIndex = index;
    addHostParameter (index);
}

// The assertion checks that the host's parameter list and the registry have the same length after
// each addition, so host index and registry index agree.
void AudioProcessorBase::addHostParameter (int index)
{
    // JUCE numbers its parameter objects in the order they are added, which is the registry's.
    juce::AudioProcessor::addParameter (new HostParameter (*this, index));
    jassert (getParameters().size() == (int) parameters.size());
}

AudioProcessorBase::ParameterPort* AudioProcessorBase::portAt (int index) const noexcept
{
    // Any index outside 0..size - 1 gives null, which every caller treats as "ignore".
    if (index < 0 || index >= (int) parameters.size())
        return nullptr;

    return parameters[(size_t) index];
}

int AudioProcessorBase::getParameterCount() const noexcept
{
    return (int) parameters.size();
}

//==============================================================================
void AudioProcessorBase::setParameterValue (int index, float value, bool force)
{
    auto* port = portAt (index);

    if (port == nullptr)
        return;

    const float v = clampedValue (value);
    const int steps = port->steps;
    const bool stepped = steps > 0;
    // For example, with 4 steps, 0.49 becomes (0.49 + 0.00001) * 4 = 1.96, which is step 1; a
    // continuous port gives step 0 here and uses v.
    const int step = StepRule::stepOf (v, steps);

    // Reserved slots only hold their value: there is no change check and no hook, no editor push,
    // and the instance is not marked edited.
    if (port->kind == reservedKind)
    {
        port->setValue (v);
        port->setFirst (v + port->offset);
        return;
    }

    // Without force, a value that selects the same step, or the same continuous value, changes
    // nothing and notifies nobody.
    if (! force)
    {
        if (stepped ? step == port->stepIndex() : v == port->getValue())
            return;
    }

    switch (port->kind)
    {
        case wavePointKind:
            if (stepped)
            {
                // A stepped port is written with its step's normalised value, so 0.49 of 4 steps
                // stores 0.25, the same value that a host read or a stored program gives back.
                port->setFirst (StepRule::valueOf (step, steps));
            }
            else
            {
                port->setValue (v);
                port->setFirst (v + port->offset);
            }

            // The wave sub-processor is told which parameter changed.
            if (waveProcessor != nullptr)
                waveProcessor->waveForParameter (index);

            pushToEditor (index, *port, step, v);
            break;

        // A custom parameter returns before the edited flag, so it never marks the instance
        // edited, and it is not pushed to the editor here.
        case customKind:
            port->setValue (v);
            port->setFirst (v + port->offset);
            customParameterChanged (index, v, force);
            return;

        case ordinaryKind:
        default:
            if (stepped)
            {
                port->setFirst (StepRule::valueOf (step, steps));
                parameterChanged (index, step);
            }
            else
            {
                // The extra sub-processor sees the new value before the port holds it.
                if (extraMixin != nullptr)
                    extraMixin->continuousParameterSet (index, v);

                port->setValue (v);
                port->setFirst (v + port->offset);
                continuousParameterChanged (index, v);
            }

            pushToEditor (index, *port, step, v);
            break;
    }

    // exchange returns the previous flag, so only the first change posts parametersEdited; later
    // changes find it already true.
    if (! edited.exchange (true))
        postAction (ActionId::parametersEdited);
}

void AudioProcessorBase::pushToEditor (int index, const ParameterPort& port, int step, float value)
{
    // Counted before the sink is read (both seq_cst): either setParameterSink
    // sees this push and waits for it, or this push sees the new sink.
    sinkPushesInFlight.fetch_add (1, std::memory_order_seq_cst);

    if (auto* sink = parameterSink.load (std::memory_order_seq_cst))
    {
        // A stepped port sends its step index and a continuous port sends its value.
        if (port.steps > 0)
            sink->pushIntParameter (index, step);
        else
            sink->pushFloatParameter (index, value);
    }

    // The release decrement publishes the sink's writes before a waiting setParameterSink can see
    // the count reach zero.
    sinkPushesInFlight.fetch_sub (1, std::memory_order_release);
}

void AudioProcessorBase::pushProgramChangeToEditor()
{
    // Counted like a value push, so a detaching editor waits for it too.
    sinkPushesInFlight.fetch_add (1, std::memory_order_seq_cst);

    if (auto* sink = parameterSink.load (std::memory_order_seq_cst))
        sink->pushProgramChange();

    sinkPushesInFlight.fetch_sub (1, std::memory_order_release);
}

void AudioProcessorBase::setParameterSink (ParameterSink* sink)
{
    // After this store, any push that has not yet loaded the sink finds the new one; only pushes
    // already counted can still be using the old one.
    parameterSink.store (sink, std::memory_order_seq_cst);

    // A push holds the count only while it copies one item into the queue.
    while (sinkPushesInFlight.load (std::memory_order_seq_cst) != 0)
        std::this_thread::yield();
}

float AudioProcessorBase::getParameterValue (int index) const noexcept
{
    auto* port = portAt (index);

    if (port == nullptr)
        return 0.0f;

    // A stepped port reports its step, so step 3 of 4 reads exactly 1.0 and step 1 of 4 reads
    // 0.25.
    if (port->steps > 0)
        return StepRule::valueOf (port->stepIndex(), port->steps);

    return port->getValue();
}

juce::String AudioProcessorBase::getParameterValueText (int index) const
{
    // The text is formatted from the host-facing value, so a stepped port shows its normalised
    // step rather than its step number.
    return ParameterText::format (getParameterValue (index));
}

void AudioProcessorBase::parameterChanged (int index, int step)
{
    // The MIDI ports hear of a step change before the extra sub-processor.
    if (midiPortsProcessor != nullptr)
        midiPortsProcessor->onParameterChanged (index, step);

    if (extraMixin != nullptr)
        extraMixin->onParameterChanged (index, step);
}

void AudioProcessorBase::continuousParameterChanged (int index, float value)
{
    if (extraMixin != nullptr)
        extraMixin->onContinuousParameterChanged (index, value);
}

// Custom parameters get no behaviour here; a subclass that registers customKind ports overrides
// this.
void AudioProcessorBase::customParameterChanged (int, float, bool)
{
}

//==============================================================================
void AudioProcessorBase::loadProgram (int index, bool force)
{
    if (! isProgramIndex (index))
        return;

    const std::lock_guard<std::recursive_mutex> lock (documentLock);

    // The outgoing program keeps its edits only because they are stored before the index changes;
    // reloading the same index stores nothing.
    if (index != currentProgram.load (std::memory_order_relaxed))
        storeCurrentProgramLocked();

    currentProgram.store (index, std::memory_order_relaxed);

    // Every program switch, program load and state load comes through here,
    // once per load, so an open editor hears of it before the first value.
    pushProgramChangeToEditor();

    if (extraMixin != nullptr)
        extraMixin->beforeProgramLoad();

    // Only indices that both the registry and the program layout hold are loaded; any other
    // parameter keeps its value.
    const int count = std::min (getParameterCount(), programLayout::parameterCount);

    for (int i = 0; i < count; ++i)
        setParameterValue (i, document->valueAt (index, i), force);

    // The extra sub-processor gets the program's record only after every parameter value has been
    // applied.
    if (extraMixin != nullptr)
        extraMixin->afterProgramLoad (document->programData (index));
}

void AudioProcessorBase::storeCurrentProgram()
{
    const std::lock_guard<std::recursive_mutex> lock (documentLock);
    storeCurrentProgramLocked();
}

void AudioProcessorBase::storeCurrentProgramLocked()
{
    const int program = currentProgram.load (std::memory_order_relaxed);
    const int count = std::min (getParameterCount(), programLayout::parameterCount);

    // Stepped values are stored as their normalised step, which StepRule maps back to the same
    // step on the next load.
    for (int i = 0; i < count; ++i)
        document->setValueAt (program, i, getParameterValue (i));

    if (extraMixin != nullptr)
        extraMixin->storeProgram (document->programData (program));
}

int AudioProcessorBase::getNumPrograms()
{
    return programLayout::programCount;
}

int AudioProcessorBase::getCurrentProgram()
{
    return currentProgram.load (std::memory_order_relaxed);
}

void AudioProcessorBase::setCurrentProgram (int index)
{
    if (isProgramIndex (index))
        loadProgram (index, false);
}

const juce::String AudioProcessorBase::getProgramName (int index)
{
    if (! isProgramIndex (index))
        return {};

    // The name is read under the document lock, as every other document read and write is.
    const std::lock_guard<std::recursive_mutex> lock (documentLock);
    return document->programName (index);
}

void AudioProcessorBase::changeProgramName (int index, const juce::String& newName)
{
    if (! isProgramIndex (index))
        return;

    {
        const std::lock_guard<std::recursive_mutex> lock (documentLock);
        document->setProgramName (index, newName);
    }

    // The name change is posted after the lock is released.
    postString (StringId::programNameChanged, newName);
}

void AudioProcessorBase::getStateInformation (juce::MemoryBlock& destination)
{
    const std::lock_guard<std::recursive_mutex> lock (documentLock);
    // The current values are written into the document first, so the chunk holds the program as it
    // is now and not as it was last stored.
    storeCurrentProgramLocked();
    document->getBankChunk (destination);
}

void AudioProcessorBase::getCurrentProgramStateInformation (juce::MemoryBlock& destination)
{
    const std::lock_guard<std::recursive_mutex> lock (documentLock);
    storeCurrentProgramLocked();
    document->getProgramChunk (destination, currentProgram.load (std::memory_order_relaxed));
}

void AudioProcessorBase::setStateInformation (const void* data, int sizeInBytes)
{
    bool loaded = false;

    {
        const std::lock_guard<std::recursive_mutex> lock (documentLock);
        // Null data or a size of 0 or less fails without reaching the document; loadBankChunk runs
        // only on real data.
        loaded = data != nullptr && sizeInBytes > 0 && document->loadBankChunk (data, sizeInBytes);

        // Same program index: nothing is stored first, only values that differ are applied.
        if (loaded)
            loadProgram (currentProgram.load (std::memory_order_relaxed), false);
    }

    // Every failure, including empty data, posts the same newer-version status text.
    if (loaded)
        postString (StringId::programLoaded, {});
    else
        postStatus (bankTooNewText);
}

void AudioProcessorBase::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    bool loaded = false;

    {
        const std::lock_guard<std::recursive_mutex> lock (documentLock);
        const int program = currentProgram.load (std::memory_order_relaxed);
        // The preset goes into the current program's slot and is then applied to the ports.
        loaded = data != nullptr && sizeInBytes > 0 && document->loadProgramChunk (data, sizeInBytes, program);

        if (loaded)
            loadProgram (program, false);
    }

    if (loaded)
    {
        postString (StringId::programLoaded, {});
        // A preset load also posts a status line; a bank load posts only programLoaded.
        postStatus (presetLoadedText);
    }
    else
    {
        postStatus (presetTooNewText);
    }
}

//==============================================================================
void AudioProcessorBase::primeEditor()
{
    const int count = getParameterCount();

    for (int i = 0; i < count; ++i)
    {
        const auto& port = *parameters[(size_t) i];
        // Both the step and the value are passed so that pushToEditor can send whichever the
        // port's kind needs.
        pushToEditor (i, port, port.stepIndex(), port.getValue());
    }

    if (extraMixin != nullptr)
    {
        const std::lock_guard<std::recursive_mutex> lock (documentLock);
        // Storing and reloading the record lets the extra sub-processor hand the editor its
        // current state; the edited flag is put back afterwards, so opening an editor never marks
        // the instance edited.
        const bool wasEdited = edited.load (std::memory_order_relaxed);
        auto& record = document->programData (currentProgram.load (std::memory_order_relaxed));
        extraMixin->storeProgram (record);
        extraMixin->afterProgramLoad (record);
        edited.store (wasEdited, std::memory_order_relaxed);
    }

    // The existing MIDI mappings go out after every parameter value.
    midiControllers.postExistingMappings();
}

//==============================================================================
const juce::String AudioProcessorBase::getName() const
{
    return productName;
}

void AudioProcessorBase::prepareToPlay (double sampleRate, int)
{
    // A host that reports no usable rate keeps the one in use.
    if (std::isfinite (sampleRate) && sampleRate > 0.0)
        math->setSampleRate (sampleRate);

    // A block size from the host is ignored; processBlock cuts any size into pieces.
    postAction (ActionId::preparedToPlay);
}

void AudioProcessorBase::releaseResources()
{
    postAction (ActionId::resourcesReleased);
}

bool AudioProcessorBase::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only a stereo main input together with a stereo main output is accepted.
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void AudioProcessorBase::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The signal path reads and writes channels 0 and 1; a host that hands
    // over fewer gets its buffer back untouched.
    if (buffer.getNumChannels() < 2)
        return;

    const int numSamples = buffer.getNumSamples();
    // Shift applies only when the MIDI ports have an output.
    const bool shift = midiPortsProcessor != nullptr && ! midiPortsProcessor->noMidiOutput();

    math->readPlayHead (getPlayHead());

    if (midiPortsProcessor != nullptr)
        midiPortsProcessor->mergeInputMidi (midi);

    // The MIDI ports merge their input first, so the controllers see anything they add to the
    // host's buffer.
    handleMidi (midi);

    // With shift, the clock reads one whole block ahead while the pieces run.
    if (shift)
        math->advanceClock (numSamples);

    if (waveProcessor != nullptr)
        waveProcessor->rebuildWaves (buffer);

    beginBlock (buffer);

    // For example, 1200 samples run as pieces of 512, 512 and 176, and the clock moves on after
    // each piece.
    for (int offset = 0; offset < numSamples; offset += subBlockSize)
    {
        const int length = std::min (subBlockSize, numSamples - offset);
        processSubBlock (buffer, midi, offset, length);
        math->advanceClock (length);
    }

    if (midiPortsProcessor != nullptr)
        midiPortsProcessor->finishMidi (buffer, midi);

    // Sub-processors hear the block's end in this fixed order, after the MIDI ports have finished
    // the MIDI; missing ones are skipped.
    for (auto* sub : { waveProcessor.get(), scopeProcessor.get(), midiPortsProcessor.get(), extraMixin.get() })
        if (sub != nullptr)
            sub->endOfBlock (buffer, midi);

    endBlock (buffer, midi);

    // This takes the shift back, so for one block the clock moves on by exactly numSamples.
    if (shift)
        math->advanceClock (-numSamples);
}

// An empty body leaves the buffer exactly as the host passed it in.
void AudioProcessorBase::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
}

//==============================================================================
void AudioProcessorBase::handleMidi (juce::MidiBuffer& midi)
{
    midiControllers.handle (midi);
}

//==============================================================================
AudioProcessorMixin* AudioProcessorBase::getWaveProcessor() const noexcept      { return waveProcessor.get(); }
// Each setter deletes the sub-processor it replaces; passing null deletes the old one and leaves
// the slot empty.
void AudioProcessorBase::setWaveProcessor (AudioProcessorMixin* p) noexcept     { waveProcessor.reset (p); }
AudioProcessorMixin* AudioProcessorBase::getMidiPortsProcessor() const noexcept { return midiPortsProcessor.get(); }
void AudioProcessorBase::setMidiPortsProcessor (AudioProcessorMixin* p) noexcept { midiPortsProcessor.reset (p); }
AudioProcessorMixin* AudioProcessorBase::getExtraMixin() const noexcept         { return extraMixin.get(); }
void AudioProcessorBase::setExtraMixin (AudioProcessorMixin* p) noexcept        { extraMixin.reset (p); }
void AudioProcessorBase::setScopeProcessor (AudioProcessorMixin* p) noexcept    { scopeProcessor.reset (p); }

} // namespace zb
