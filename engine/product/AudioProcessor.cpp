#include "engine/product/AudioProcessor.h"

#include <algorithm>

#include "engine/dsp/ParameterSmoother.h"
#include "engine/dsp/ToneTolvane.h"
#include "engine/midi/MidiPortsProcessor.h"
#include "engine/ports/AllPorts.h"
#include "engine/product/ParameterIndex.h"
#include "engine/scope/OscilloscopeProcessor.h"
#include "engine/wave/WaveProcessor.h"

namespace zb
{

AudioProcessor::AudioProcessor (EditorFactory factory)
    : editorFactory (std::move (factory))
{
    // The base owns the sub-processors from the moment it is given them.
    waves = new WaveProcessor (*this);
    setWaveProcessor (waves);
    waves->createWaves (true);

    scope = new OscilloscopeProcessor (*this, ports->scopeZoom);
    setScopeProcessor (scope);

    midiPorts = new MidiPortsProcessor (*this);
    setMidiPortsProcessor (midiPorts);

    // Each parameter lands on its index in ParameterIndex.h, the order of the
    // values in every stored program and of the hosts' automation; the gaps
    // are filled with reserved parameters.
    const auto reserveUpTo = [this] (int index)
    {
        jassert (index >= getParameterCount());
        addReservedParameters (index - getParameterCount());
    };

    loopLengthPort = addParameter (&ports->loopLength, "Loop Length", ordinaryKind);
    usedWavePort = addSteppedParameter ("Used Wave", numWaves);
    visibleWavePort = addSteppedParameter ("Visible Wave", numWaves);
    reserveUpTo (ParameterIndex::speedType);
    speedTypePort = addParameter (&ports->speedType, "Speed Type", ordinaryKind);
    speedPort = addParameter (&ports->speed, "Speed", ordinaryKind);
    reserveUpTo (ParameterIndex::midiIn);

    midiPorts->addMidiInParameters();
    midiInPort = midiPorts->getMidiInPort();
    midiInChannelPort = midiPorts->getMidiInChannelPort();
    midiInOctavePort = midiPorts->getMidiInOctavePort();
    midiInNotePort = midiPorts->getMidiInNotePort();

    reserveUpTo (ParameterIndex::scopeZoom);
    scopeZoomPort = scope->addScopeParameter();
    reserveUpTo (ParameterIndex::mix);
    mixPort = addUnitParameter (ports->mix, "Mix");
    reserveUpTo (ParameterIndex::firstPoint);

    waves->addWaveParameters();
    jassert (getParameterCount() == ParameterIndex::count);

    for (int w = 0; w < numWaves; ++w)
        for (int f = 0; f < pointFields; ++f)
            for (int p = 0; p < numPointSlots; ++p)
                pointPorts[w][f][p] = waves->pointPort (w, p, f);

    smoother = std::make_unique<ParameterSmoother> (this, ports->mix.smoothed, mixSmoothingSpeed);
    smoother->restartSmoothing();

    tone = std::make_unique<ToneTolvane> (this);
    registerTone (tone.get());
    scope->setOscillator (&tone->getOsc());

    // Every sample of the stereo ports is signal.
    ports->audioIn.setWritten (true);
    ports->audioOut.setWritten (true);

    loadProgram (0, true);
}

AudioProcessor::~AudioProcessor()
{
    // The scope follows the tone's oscillator: it must not see it again.
    scope->setOscillator (nullptr);
    tone.reset();
    smoother.reset();
}

void AudioProcessor::parameterChanged (int index, int step)
{
    AudioProcessorNotesBase::parameterChanged (index, step);

    if (usedWavePort != nullptr && index == usedWavePort->parameterIndex)
        setUsedWave (step);
}

void AudioProcessor::setUsedWave (int n)
{
    n = std::clamp (n, 0, numWaves - 1);
    usedWave.store (n, std::memory_order_relaxed);

    if (tone != nullptr)
        tone->getOsc().setWaveUnit (n);

    waves->setPriorityWave (n);
}

void AudioProcessor::renderTone (ToneBase* toneToRender, juce::AudioBuffer<float>& buffer, int start, int length)
{
    // The one tone is the product's own: it pans the host's buffer in place,
    // with no copy in or out.
    jassert (toneToRender == tone.get());
    juce::ignoreUnused (toneToRender);

    auto& mix = ports->mix;
    mix.smoothed.setFirst (mix.value.first());
    mix.smoothed.setWritten (false);
    smoother->smooth (length);

    // A piece may be empty and start at the buffer's end; it still moves the oscillator on.
    tone->render (buffer.getWritePointer (0) + start, buffer.getWritePointer (1) + start, length);
}

void AudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    AudioProcessorNotesBase::prepareToPlay (sampleRate, maximumExpectedSamplesPerBlock);
    midiPorts->discardInputMidi();
}

void AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // A bypassed plug-in must not play, when it comes back, every note the
    // device sent meanwhile.
    midiPorts->discardInputMidi();
    AudioProcessorNotesBase::processBlockBypassed (buffer, midi);
}

juce::AudioProcessorEditor* AudioProcessor::createEditor()
{
    if (editorFactory == nullptr)
        return nullptr;

    auto* editor = editorFactory (*this);

    if (editor != nullptr)
        primeEditor();

    return editor;
}

} // namespace zb
