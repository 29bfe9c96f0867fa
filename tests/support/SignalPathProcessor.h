#pragma once

#include <cstring>
#include <memory>

#include "engine/dsp/ParameterSmoother.h"
#include "engine/dsp/ToneTolvane.h"
#include "engine/ports/AllPorts.h"
#include "engine/processor/AudioProcessorNotesBase.h"
#include "engine/scope/OscilloscopeProcessor.h"

namespace zb::test
{

// The signal path on the framework, wired the way the product processor
// wires it: the oscilloscope sub-processor, the parameters the oscillator,
// pan stage and scope read, the "Mix" smoother and the one tone, each piece
// copied in, smoothed, rendered and copied back; the base gives the scope
// its end of block. Header only, so the benchmarks can build it too.
class SignalPathProcessor : public AudioProcessorNotesBase
{
public:
    static constexpr int loopLengthIndex = 0;
    static constexpr int speedTypeIndex = 1;
    static constexpr int speedIndex = 2;
    static constexpr int scopeZoomIndex = 3;
    static constexpr int mixIndex = 4;

    SignalPathProcessor()
    {
        setScopeProcessor (new OscilloscopeProcessor (*this, ports->scopeZoom));

        addParameter (&ports->loopLength, "Loop Length", ordinaryKind);
        addParameter (&ports->speedType, "Speed Type", ordinaryKind);
        addParameter (&ports->speed, "Speed", ordinaryKind);
        scopeZoomPort = getScopeProcessor()->addScopeParameter();
        addUnitParameter (ports->mix, "Mix");

        smoother = std::make_unique<ParameterSmoother> (this, ports->mix.smoothed, -0.25f);
        smoother->restartSmoothing();
        tone = std::make_unique<ToneTolvane> (this);
        registerTone (tone.get());
        getScopeProcessor()->setOscillator (&tone->getOsc());

        ports->audioIn.setWritten (true);
        ports->audioOut.setWritten (true);

        setParameterValue (loopLengthIndex, 12.0f / 18.0f, true);
        setParameterValue (speedTypeIndex, 0.0f, true);
        setParameterValue (speedIndex, 0.0f, true);
        setParameterValue (scopeZoomIndex, 5.0f / 13.0f, true);
        setParameterValue (mixIndex, 1.0f, true);
    }

    ~SignalPathProcessor() override
    {
        getScopeProcessor()->setOscillator (nullptr);
    }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    OscilloscopeProcessor& scope() const { return *static_cast<OscilloscopeProcessor*> (getScopeProcessor()); }
    ToneTolvane& getTone() const        { return *tone; }
    Osc& osc() const                    { return tone->getOsc(); }

    ParameterPort* scopeZoomPort = nullptr;

protected:
    void renderTone (ToneBase* toneToRender, juce::AudioBuffer<float>& buffer, int start, int length) override
    {
        const auto bytes = sizeof (float) * (size_t) length;

        for (int channel = 0; channel < 2; ++channel)
            std::memcpy (ports->audioIn.channelData[channel], buffer.getReadPointer (channel, start), bytes);

        ports->mix.smoothed.setFirst (ports->mix.value.first());
        ports->mix.smoothed.setWritten (false);
        smoother->smooth (length);
        toneToRender->render (length);

        for (int channel = 0; channel < 2 && length > 0; ++channel)
            std::memcpy (buffer.getWritePointer (channel, start), ports->audioOut.channelData[channel], bytes);
    }

private:
    std::unique_ptr<ParameterSmoother> smoother;
    std::unique_ptr<ToneTolvane> tone;
};

} // namespace zb::test
