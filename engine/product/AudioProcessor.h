#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/processor/AudioProcessorMixin.h"
#include "engine/processor/AudioProcessorNotesBase.h"

namespace zb
{

class MidiPortsProcessor;
class OscilloscopeProcessor;
class ParameterSmoother;
class ToneTolvane;
class WaveProcessor;

// The product's processor, the one the deliverables create: it assembles
// the sub-processors, registers the 1,224 parameters in their stored order,
// builds the "Mix" smoother and the one tone, and loads program 0.
//
// Its editor comes from a factory that the deliverable gives it, so that the
// engine never depends on an editor; without one the processor has no editor.
// createEditor builds the editor through the factory and then primes it
// (primeEditor): the editor must have attached its parameter queue in its
// constructor (see AudioProcessorBase::setParameterSink).
//
// Threads: the port pointers and the factory are set in the constructor and
// only read afterwards. usedWave is written by whichever thread sets "Used
// Wave" and read by anyone (relaxed atomic); the oscillator takes the new wave
// at the start of its next piece. renderTone, the smoother and the tone belong
// to the audio thread. createEditor runs on the message thread.
class AudioProcessor : public AudioProcessorNotesBase
{
public:
    using ParameterPort = PortBase<1, 1>;

    // Builds the editor for a processor, or returns null; JUCE owns the result.
    using EditorFactory = std::function<juce::AudioProcessorEditor* (AudioProcessor&)>;

    static constexpr int numWaves = 10;
    static constexpr int numPointSlots = 40;
    static constexpr int pointFields = 3;

    // "Mix" glides with this smoothing speed (a time constant of 13.9 ms).
    static constexpr float mixSmoothingSpeed = -0.25f;

    explicit AudioProcessor (EditorFactory editorFactory = nullptr);
    ~AudioProcessor() override;

    // Binds the oscillator to wave n (0..9).
    void setUsedWave (int n);
    int getUsedWave() const noexcept { return usedWave.load (std::memory_order_relaxed); }

    ToneTolvane& getTone() noexcept { return *tone; }
    MidiPortsProcessor& getMidiPorts() noexcept { return *midiPorts; }

    // juce::AudioProcessor
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    using AudioProcessorNotesBase::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    bool hasEditor() const override { return editorFactory != nullptr; }
    juce::AudioProcessorEditor* createEditor() override;

    // Read by the editor when it builds its controls.
    ParameterPort* usedWavePort = nullptr;
    ParameterPort* speedTypePort = nullptr;
    ParameterPort* loopLengthPort = nullptr;
    ParameterPort* speedPort = nullptr;
    ParameterPort* visibleWavePort = nullptr;
    ParameterPort* midiInPort = nullptr;
    ParameterPort* midiInChannelPort = nullptr;
    ParameterPort* midiInOctavePort = nullptr;
    ParameterPort* midiInNotePort = nullptr;
    // The product opens no MIDI output: these stay null.
    ParameterPort* midiOutPort = nullptr;
    ParameterPort* midiOutChannelPort = nullptr;
    ParameterPort* scopeZoomPort = nullptr;
    ParameterPort* mixPort = nullptr;
    // [wave][field][point]: for each wave its 40 X ports, 40 Y ports, 40 Type ports.
    ParameterPort* pointPorts[numWaves][pointFields][numPointSlots] {};

protected:
    void parameterChanged (int index, int step) override;
    void renderTone (ToneBase* tone, juce::AudioBuffer<float>& buffer, int start, int length) override;

private:
    // Owned by the base, which deletes them; kept typed here.
    WaveProcessor* waves = nullptr;
    OscilloscopeProcessor* scope = nullptr;
    MidiPortsProcessor* midiPorts = nullptr;

    const EditorFactory editorFactory;
    std::unique_ptr<ParameterSmoother> smoother;
    std::unique_ptr<ToneTolvane> tone;
    std::atomic<int> usedWave { -1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessor)
};

} // namespace zb
