#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/ports/AudioNode.h"
#include "engine/ports/PortBase.h"
#include "engine/ports/PortUnit.h"

namespace zb
{

class AudioProcessorMixin;
class Document;

// The host-facing half of the processor and the root node of an instance:
// parameter registry, programs, state chunks and the sub-processors.
//
// (Contract header: the public registry operations below are what the
// sub-processors build on. The implementation, its fields and the thread
// notes are completed with the processor base itself.)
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
    void setParameterValue (int index, float value, bool force);
    void loadProgram (int index, bool force);

    AudioProcessorMixin* getWaveProcessor() const noexcept;
    void setWaveProcessor (AudioProcessorMixin*) noexcept;
    AudioProcessorMixin* getMidiPortsProcessor() const noexcept;
    void setMidiPortsProcessor (AudioProcessorMixin*) noexcept;
};

} // namespace zb
