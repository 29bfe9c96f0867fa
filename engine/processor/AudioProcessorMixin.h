#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/ports/AudioNode.h"
#include "engine/ports/PortBase.h"

namespace zb
{

class AudioProcessorBase;
class Osc;
class OscilloscopeData;
class Wave;
class WavePointTable;
struct ProgramRecord;

// The interface of the processor's sub-processors (waves, oscilloscope, MIDI
// ports). Each one is a child node of the processor, so it shares the
// processor's dispatcher, port store and math object, and overrides only the
// hooks it needs; every default does nothing.
//
// Threads: the block hooks (mergeInputMidi, scopeInput, rebuildWaves,
// scopeOutput, finishMidi, endOfBlock, resetScopes) run on the audio thread; the
// registration hooks run while the processor is built; the parameter hooks run
// on whichever thread sets a parameter; the editor accessors and the editor's
// side of the oscilloscope on the message thread. Each sub-processor's header
// says how its own state crosses threads.
class AudioProcessorMixin : public AudioNode
{
public:
    explicit AudioProcessorMixin (AudioProcessorBase& owner);
    ~AudioProcessorMixin() override = default;

    virtual void mergeInputMidi (juce::MidiBuffer&) {}
    virtual void scopeInput (juce::AudioBuffer<float>&, int /*start*/, int /*length*/) {}
    virtual void rebuildWaves (juce::AudioBuffer<float>&) {}
    virtual void scopeOutput (juce::AudioBuffer<float>&, juce::MidiBuffer&, int /*start*/, int /*length*/) {}
    virtual void finishMidi (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

    // Every sub-processor hears once per host block, after the last piece is
    // rendered and the MIDI ports have finished the block's MIDI, that the
    // block is complete: what is gathered per piece can be announced once.
    virtual void endOfBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

    virtual void onParameterChanged (int /*index*/, int /*step*/) {}
    virtual void onContinuousParameterChanged (int /*index*/, float /*value*/) {}

    virtual void createWaves (bool /*periodic*/) {}
    virtual void addWaveParameters() {}
    virtual Wave* waveForParameter (int /*index*/)    { return nullptr; }
    virtual Wave* waveAt (int /*wave*/)               { return nullptr; }
    virtual WavePointTable* wavePoints()              { return nullptr; }
    virtual float* displaySamples (int /*wave*/)      { return nullptr; }
    virtual int displaySize (int /*wave*/)            { return 0; }

    virtual PortBase<1, 1>* addScopeParameter()       { return nullptr; }
    virtual void setOscillator (Osc*) {}
    virtual OscilloscopeData* scopeInLeft()           { return nullptr; }
    virtual OscilloscopeData* scopeInRight()          { return nullptr; }
    virtual OscilloscopeData* scopeOutLeft()          { return nullptr; }
    virtual OscilloscopeData* scopeOutRight()         { return nullptr; }
    virtual void resetScopes() {}

    // The editor's side of the oscilloscope feed: the view has taken the
    // "scope data ready" notice, so the feed may send the next one; and a
    // view that cannot show the held picture lets the feed run again.
    virtual void scopeNoticeTaken() {}
    virtual void unfreezeScope() {}

    virtual void addMidiInParameters() {}
    virtual void addMidiOutParameters() {}
    virtual juce::StringArray inputDeviceNames()      { return {}; }
    virtual juce::StringArray outputDeviceNames()     { return {}; }
    virtual void sendMidi (juce::MidiBuffer& /*hostMidi*/, const juce::MidiMessage&, int /*position*/) {}
    virtual bool noMidiInput()                        { return true; }
    virtual bool noMidiOutput()                       { return true; }
    virtual int midiOutChannel()                      { return 0; }

    virtual void beforeProgramLoad() {}
    virtual void storeProgram (ProgramRecord&) {}
    virtual void afterProgramLoad (const ProgramRecord&) {}
    virtual void continuousParameterSet (int /*index*/, float /*value*/) {}

    // The owning processor.
    AudioProcessorBase* const processor;
};

} // namespace zb
