#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zb
{

class OscilloscopeData;
class WaveEditModel;
class WaveMouseEditor;

// Draws the waveform view, bottom to top: the oscilloscope traces (one bar
// per row, left channel growing to the left of the centre, right to the
// right), then, with time along x, the grid, the crosshair of a dragged
// point, the waveform with its repetitions in the margins, and the point
// markers.
//
// Threads: message thread. The display copies and the oscilloscope columns
// are written by the audio thread while this reads them; they are read with
// relaxed atomic loads, so a picture may mix two updates for one refresh.
class WavePainter
{
public:
    // The point markers, each drawn centred on its point.
    struct Markers
    {
        juce::Image smooth, corner, sharp;
        juce::Image hover, drag;

        // The product's markers and brackets, from the embedded images.
        static Markers fromResources();
    };

    static constexpr juce::uint32 inputTraceArgb = 0x66787878;
    static constexpr juce::uint32 crosshairArgb = 0xFFA0A0A0;
    static constexpr juce::uint32 idleLineArgb = 0xFFADADAD;

    WavePainter (WaveEditModel& model, WaveMouseEditor& mouse, juce::Colour waveColour, const Markers& markers);

    // The whole view; posts the dragged point's info text as it draws the
    // crosshair.
    void paint (juce::Graphics& g);

    // The output trace: the wave colour 80 % of the way to translucent white,
    // a little darker.
    static juce::Colour outputTraceColour (juce::Colour waveColour);

    // The waveform's repetitions in the margins: the line colour, greyer and
    // darker, so that the period itself stands out.
    static juce::Colour continuationColour (juce::Colour lineColour);

    // The image mirrored about its diagonal: a marker laid out with time
    // along x, ready to be drawn in the view's axes.
    static juce::Image transposed (const juce::Image& image);

private:
    void paintTraces (juce::Graphics& g);
    void paintTracePair (juce::Graphics& g, const OscilloscopeData& left, const OscilloscopeData& right);
    void paintGrid (juce::Graphics& g);
    // A line across the value axis at one time, and one along the time axis
    // at one pan value, in whole pixels.
    static void timeLine (juce::Graphics& g, int t, int fromValue, int toValue);
    static void valueLine (juce::Graphics& g, int v, int fromTime, int toTime);
    void paintTimeLines (juce::Graphics& g, int divisions);
    void paintValueLines (juce::Graphics& g, int divisions);
    void paintCrosshair (juce::Graphics& g);
    void paintWaveform (juce::Graphics& g);
    void paintMarkers (juce::Graphics& g);

    WaveEditModel& model;
    WaveMouseEditor& mouse;
    const juce::Colour waveColour;
    const juce::Colour outputColour;
    const Markers swapped;
    juce::Path path;

    JUCE_DECLARE_NON_COPYABLE (WavePainter)
};

} // namespace zb
