#pragma once

namespace zb
{

class AudioProcessorMixin;
class EventPoster;
class OscilloscopeData;
struct WavePointTable;

// The oscilloscope side of the waveform view: the four traces it draws and
// the feed that gathers them, which traces are shown (the table's four
// flags; a trace needs a signal and a channel), the traces' width, which
// follows the view's period, and the feed's notice that new columns are there.
//
// Threads: message thread only. The traces take their width, and the feed
// its notice and its unfreezing, through their own atomics.
class WaveScopes
{
public:
    // All null in a view without an oscilloscope.
    struct Traces
    {
        OscilloscopeData* inputLeft = nullptr;
        OscilloscopeData* inputRight = nullptr;
        OscilloscopeData* outputLeft = nullptr;
        OscilloscopeData* outputRight = nullptr;
        AudioProcessorMixin* feed = nullptr;
    };

    WaveScopes (WavePointTable& table, EventPoster& poster, Traces traces) noexcept;

    // A view opens with this period: the traces take its width, so that a
    // trace left at another zoom by an earlier window lines up with the
    // waveform again. A picture held at another width is lost with that, so
    // the scope runs again and the table no longer says frozen.
    void open (int period);

    // The zoom changed the period; the traces start again at its width.
    void setPeriod (int period);

    // "Scope data ready": the view took the feed's notice, which lets the
    // feed send the next one. True when a trace is shown and needs a redraw.
    bool takeNotice();

    // 80, 82, 84, 86: one display flag toggled. Turning on a signal while no
    // channel is shown turns both channels on, and the other way round.
    void toggle (int id);

    const Traces& traces() const noexcept { return scopes; }

private:
    template <typename Function>
    void forEachTrace (Function&& function) const;

    WavePointTable& table;
    EventPoster& poster;
    const Traces scopes;
};

} // namespace zb
