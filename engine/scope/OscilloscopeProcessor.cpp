#include "engine/scope/OscilloscopeProcessor.h"

#include <algorithm>
#include <cmath>

#include "engine/dsp/Osc.h"
#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/processor/AudioProcessorBase.h"

namespace zb
{

OscilloscopeProcessor::OscilloscopeProcessor (AudioProcessorBase& owner, PortBase<1, 1>& zoom)
    : AudioProcessorMixin (owner), zoomPort (&zoom)
{
    inLeft = std::make_unique<OscilloscopeData> (this, zoom);
    inRight = std::make_unique<OscilloscopeData> (this, zoom);
    outLeft = std::make_unique<OscilloscopeData> (this, zoom);
    outRight = std::make_unique<OscilloscopeData> (this, zoom);

    dispatcher->subscribe (this, EventType::action, ActionId::freezeToggled);
    dispatcher->subscribe (this, EventType::action, ActionId::zoomClicked);
}

OscilloscopeProcessor::~OscilloscopeProcessor() = default;

PortBase<1, 1>* OscilloscopeProcessor::addScopeParameter()
{
    return processor->addParameter (zoomPort, "Oscilloscope Zoom", AudioProcessorBase::ordinaryKind);
}

void OscilloscopeProcessor::scopeInput (juce::AudioBuffer<float>& buffer, int start, int length)
{
    // Decided once for both halves of the piece, so that its input and output
    // traces fold together. With no editor open nothing of the scope runs:
    // the oscillator sets its own rate and phase when it renders.
    pieceShown = processor->isEditorOpen();
    pieceFolded = pieceShown && osc != nullptr && ! isFrozen() && ! osc->isFinished();

    if (! pieceFolded)
        return;

    const float rate = (float) osc->updateRate();

    // The fraction is taken in double precision: the synced fixed rates set
    // a phase that grows with the song position, and as a float it would
    // lose the part that places the trace.
    const double phase = osc->getPhase();
    float startPhase = (float) (phase - std::floor (phase));

    if (! (startPhase >= 0.0f && startPhase < 1.0f))
        startPhase = 0.0f;

    for (auto* scope : { inLeft.get(), inRight.get(), outLeft.get(), outRight.get() })
        scope->setTiming (startPhase, rate);

    // The input is folded together with the output once that is rendered;
    // the tone pans the host's buffer in place, so the input is kept here.
    pieceLength = std::clamp (length, 0, OscilloscopeData::maxPieceLength);

    for (int c = 0; c < 2; ++c)
    {
        if (c < buffer.getNumChannels())
            std::copy_n (buffer.getReadPointer (c, start), pieceLength, input[c]);
        else
            std::fill_n (input[c], pieceLength, 0.0f);
    }
}

void OscilloscopeProcessor::scopeOutput (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int start, int length)
{
    if (pieceFolded && buffer.getNumChannels() >= 2 && length == pieceLength)
    {
        OscilloscopeData* const traces[4] = { inLeft.get(), inRight.get(), outLeft.get(), outRight.get() };
        const float* const samples[4] = { input[0], input[1], buffer.getReadPointer (0, start), buffer.getReadPointer (1, start) };
        OscilloscopeData::collectFour (traces, samples, pieceLength, runs);
    }

    // Also while frozen: the view keeps redrawing its held picture. Without
    // an editor nobody would hear of it.
    if (pieceShown)
        dataReady = true;
}

void OscilloscopeProcessor::endOfBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    if (! dataReady)
        return;

    dataReady = false;

    if (noticeWaiting.exchange (true, std::memory_order_acq_rel))
        return;

    // A notice that a full queue dropped will never be taken: the next block
    // tries again.
    if (! dispatcher->post (ActionEvent (ActionId::scopeDataReady), true))
        noticeWaiting.store (false, std::memory_order_release);
}

void OscilloscopeProcessor::resetScopes()
{
    if (osc == nullptr)
        return;

    const int type = osc->getSpeedType();

    if (type == Osc::beatSynced || type == Osc::fixedSynced)
        return;

    for (auto* scope : { inLeft.get(), inRight.get(), outLeft.get(), outRight.get() })
        scope->clear();
}

void OscilloscopeProcessor::respond (const Event& event)
{
    if (event.type != EventType::action)
        return;

    // Only the message thread writes the flag, so load-then-store is a toggle.
    if (event.id == ActionId::freezeToggled)
        frozen.store (! isFrozen(), std::memory_order_relaxed);
    else if (event.id == ActionId::zoomClicked)
        frozen.store (false, std::memory_order_relaxed);
}

} // namespace zb
