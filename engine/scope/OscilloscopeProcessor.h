#pragma once

#include <atomic>
#include <memory>

#include "engine/processor/AudioProcessorMixin.h"
#include "engine/scope/OscilloscopeData.h"

namespace zb
{

// Gathers the oscilloscope picture: the input and the output of both
// channels, each folded over one period of the oscillator (OscilloscopeData),
// registers "Oscilloscope Zoom" and follows the editor's freeze button. It
// tells the editor at the end of a host block that new columns are there,
// unless the last such notice still waits to be taken: the notice carries no
// data, and at tiny host blocks one per block would fill the editor's queue
// and push the user's own clicks out of it.
//
// While no editor is open nothing of this runs: no fold, no timing, no notice.
//
// Threads: folding, resetScopes and the block-end notice run on the audio
// thread, which alone owns `osc` and the piece flags. `frozen` is written by
// the message thread (the freeze and zoom buttons reach respond there, a view
// that cannot show the held picture calls unfreezeScope) and read by the
// audio thread as a relaxed atomic. `noticeWaiting` is set by the audio
// thread with an exchange when it posts and cleared by the message thread
// when the view takes the notice (release / acquire). Whether an editor is
// open is asked of the processor, whose editor link is atomic, once per piece.
class OscilloscopeProcessor : public AudioProcessorMixin
{
public:
    OscilloscopeProcessor (AudioProcessorBase& owner, PortBase<1, 1>& zoom);
    ~OscilloscopeProcessor() override;

    // Before the tone renders the piece: timing for all four scopes, then the input.
    void scopeInput (juce::AudioBuffer<float>& buffer, int start, int length) override;

    // After the output has been copied back into the host buffer.
    void scopeOutput (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int start, int length) override;

    // Block end: posts "scope data ready" if any piece was gathered and no
    // notice is waiting, so neither small host blocks nor dense notes nor a
    // stalled message thread can flood the editor's queue.
    void endOfBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    // Registers "Oscilloscope Zoom" and returns its port for the product
    // processor to keep.
    PortBase<1, 1>* addScopeParameter() override;

    void setOscillator (Osc* oscillator) override { osc = oscillator; }

    OscilloscopeData* scopeInLeft() override   { return inLeft.get(); }
    OscilloscopeData* scopeInRight() override  { return inRight.get(); }
    OscilloscopeData* scopeOutLeft() override  { return outLeft.get(); }
    OscilloscopeData* scopeOutRight() override { return outRight.get(); }

    // At a note: clears the traces unless the speed type is a synced one,
    // whose picture stays in place across notes.
    void resetScopes() override;

    // Message thread. The view took the notice; an opening view calls it too,
    // for a notice that went to a window closed before it could take it.
    void scopeNoticeTaken() override { noticeWaiting.store (false, std::memory_order_release); }
    void unfreezeScope() override    { frozen.store (false, std::memory_order_relaxed); }

    bool isFrozen() const noexcept { return frozen.load (std::memory_order_relaxed); }
    bool isNoticeWaiting() const noexcept { return noticeWaiting.load (std::memory_order_acquire); }

    void respond (const Event& event) override;

private:
    PortBase<1, 1>* const zoomPort;
    Osc* osc = nullptr;
    std::unique_ptr<OscilloscopeData> inLeft, inRight, outLeft, outRight;
    std::atomic<bool> frozen { false };
    std::atomic<bool> noticeWaiting { false };
    bool pieceShown = false;
    bool pieceFolded = false;
    bool dataReady = false;

    // The piece's input, kept from scopeInput for the fold in scopeOutput,
    // and the fold's room for its runs.
    int pieceLength = 0;
    float input[2][OscilloscopeData::maxPieceLength] {};
    OscilloscopeData::ColumnChange runs[OscilloscopeData::maxPieceLength] {};
};

} // namespace zb
