#pragma once

#include <functional>

#include "editor/wave/WaveGeometry.h"

namespace zb
{

class AudioProcessorMixin;
class EventPoster;
class OscilloscopeData;
struct WavePointTable;

// How the waveform view shows things, and the commands that change it: the
// time and value grids and snapping, which oscilloscope traces are shown, the
// freeze button's state, the zoom, and whether the host is playing. The flags
// live in the WavePointTable, so that a reopened window shows them as they
// were; the buttons do not keep them across windows and are told them again.
// The zoom and the playing state belong to the window.
//
// Threads: message thread only. The oscilloscope data is only told its width
// here, and its feed only that its notice was taken or that it may run again
// (the feed's side is atomic).
class WaveViewSettings
{
public:
    // The four oscilloscope traces the view shows, and the feed that gathers
    // them (it hears when the view took its notice, and is let go when the
    // view cannot show a held picture); all null in a view without an
    // oscilloscope.
    struct Scopes
    {
        OscilloscopeData* inputLeft = nullptr;
        OscilloscopeData* inputRight = nullptr;
        OscilloscopeData* outputLeft = nullptr;
        OscilloscopeData* outputRight = nullptr;
        AudioProcessorMixin* feed = nullptr;
    };

    // Tells the scopes the view's period width, so that a trace left at
    // another zoom by an earlier window lines up with the waveform again; a
    // picture held at another width is lost with that, so the scope then
    // runs again, button and all. `repaint` is called whenever the view must
    // be drawn again.
    WaveViewSettings (WavePointTable& pointTable, EventPoster& eventPoster, Scopes scopeData,
                      std::function<void()> repaint);

    // Tells the buttons the state of the table's view flags: 18, 20, 81, 83,
    // 85, 87, 78 for each flag set.
    void announceViewFlags();

    // Carries out a view command or view event; false for any other id.
    bool handle (int id);

    // The next zoom step: the scopes take the new period width, the freeze
    // button is told the scope runs again.
    void toggleZoom();

    const WaveGeometry& getGeometry() const noexcept  { return geometry; }
    const Scopes& getScopes() const noexcept          { return scopes; }
    bool isNotPlaying() const noexcept                { return notPlaying; }

private:
    void toggleScope (int id);
    void setScopeWidths();
    void openScopes();

    WavePointTable& table;
    EventPoster& poster;
    const Scopes scopes;
    const std::function<void()> repaint;

    WaveGeometry geometry;
    bool notPlaying = false;
};

} // namespace zb
