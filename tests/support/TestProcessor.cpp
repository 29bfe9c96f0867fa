/*
 * Builds the test processor in the product's parameter order and records what the base calls on
 * it: rendered pieces, block starts, and continuous and custom parameter changes.
 */
#include "TestProcessor.h"

#include "engine/ports/AllPorts.h"

namespace zb::test
{

TestProcessor::TestProcessor() : TestProcessor (Options {})
{
}

TestProcessor::TestProcessor (Options options)
{
    setPlayMode (options.playMode);
    setMaxPolyphony (options.maxPolyphony);
    setMaxTones (options.maxTones);

    // The stubs are set before the parameters because the wave parameters are added through
    // getWaveProcessor().
    setWaveProcessor (new StubWaveProcessor (*this));
    setScopeProcessor (new StubScopeProcessor (*this));
    setMidiPortsProcessor (new StubMidiPortsProcessor (*this));

    // Indices: loop length 0, the waves 1-2, reserved 3, speed type 4, speed 5, reserved 6-7, MIDI
    // in 8-11, reserved 12-13, zoom 14, reserved 15, mix 16, reserved 17-23, points from 24, and
    // custom at 1224.
    addParameter (&ports->loopLength, "Loop Length", ordinaryKind);
    addSteppedParameter ("Used Wave", 10);
    addSteppedParameter ("Visible Wave", 10);
    addReservedParameters (1);
    addParameter (&ports->speedType, "Speed Type", ordinaryKind);
    addParameter (&ports->speed, "Speed", ordinaryKind);
    addReservedParameters (2);
    addSteppedParameter ("Midi In", 3);
    addSteppedParameter ("Midi In Channel", 17);
    addSteppedParameter ("Midi In Octave", 12);
    addSteppedParameter ("Midi In Note", 12);
    addReservedParameters (2);
    addParameter (&ports->scopeZoom, "Oscilloscope Zoom", ordinaryKind);
    addReservedParameters (1);
    addUnitParameter (ports->mix, "Mix");
    addReservedParameters (7);
    getWaveProcessor()->addWaveParameters();
    addParameter (&customPort, "Custom", customKind);

    for (int i = 0; i < options.tones; ++i)
    {
        tones.push_back (std::make_unique<TestTone> (this, i));
        registerTone (tones.back().get());
    }

    // Loaded last, once every parameter and tone exists.
    if (options.loadFirstProgram)
        loadProgram (0, true);
}

TestProcessor::~TestProcessor() = default;

// The tone's id is logged with the piece before the tone renders it.
void TestProcessor::renderTone (ToneBase* tone, juce::AudioBuffer<float>&, int start, int length)
{
    renderedPieces.add ({ static_cast<TestTone*> (tone)->id, start, length });

    // The test tones only count their pieces; the buffer may have any number of channels.
    tone->render (nullptr, nullptr, length);
}

void TestProcessor::beginBlock (juce::AudioBuffer<float>&)
{
    blocksBegun.fetch_add (1, std::memory_order_relaxed);
    mixAtBlockStart.store (getParameterValue (mixIndex), std::memory_order_relaxed);
}

// The base handling runs first, and the log entry always has force false.
void TestProcessor::continuousParameterChanged (int index, float value)
{
    AudioProcessorNotesBase::continuousParameterChanged (index, value);
    continuousChanges.add ({ index, value, false });
}

// Only logged; the base is not called.
void TestProcessor::customParameterChanged (int index, float value, bool force)
{
    customChanges.add ({ index, value, force });
}

} // namespace zb::test
