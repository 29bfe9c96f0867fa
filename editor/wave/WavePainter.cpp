/*
 * Draws the waveform view in this order: the oscilloscope traces, the grid, the crosshair of a
 * moved drag, the waveform line and the point markers. Time runs down the view and value across
 * it. The marker images are turned to these axes once, in the constructor, and one member path is
 * cleared and reused for the traces and each waveform stroke. Each paint reads the model's table,
 * geometry and visible wave, and reads the hover and drag state from the mouse editor.
 */
#include "editor/wave/WavePainter.h"

#include <cmath>
#include <cstring>

#include "editor/wave/WaveEditModel.h"
#include "editor/wave/WaveMouseEditor.h"
#include "engine/scope/OscilloscopeData.h"
#include "engine/wave/Wave.h"
#include "resources/EditorImages.h"

namespace zb
{

namespace
{
    // The grid's layers, faint to bright.
    const juce::Colour fineGrid (0x0DFFFFFFu);
    const juce::Colour middleGrid (0x12FFFFFFu);
    const juce::Colour coarseGrid (0x1CFFFFFFu);
    const juce::Colour periodEnds (0x59FFFFFFu);

    constexpr float periodThickness = 2.5f;
    constexpr float continuationThickness = 2.0f;

    // Half the gap between the left and the right bars of a trace; a full
    // bar stops three pixels short of the view's edge.
    constexpr float traceGap = 3.5f;
    constexpr float traceShortOfMiddle = 6.5f;
    constexpr float traceInset = 0.75f;
    constexpr int markerOffset = 8;

    // A level as a fraction of a full bar; what is not a number draws nothing.
    float barFraction (float zoom, float low, float high) noexcept
    {
        // The larger of the two magnitudes, scaled and capped at a full bar: zoom 2 with low -0.3
        // and high 0.2 gives 0.6.
        const float level = std::min (zoom * std::max (std::abs (high), std::abs (low)), 1.0f);
        return level > 0.0f ? level : 0.0f;
    }
}

WavePainter::WavePainter (WaveEditModel& editModel, WaveMouseEditor& mouseEditor, juce::Colour colour, const Markers& markers)
    : model (editModel), mouse (mouseEditor), waveColour (colour), outputColour (outputTraceColour (colour)),
      swapped { transposed (markers.smooth), transposed (markers.corner), transposed (markers.sharp),
                transposed (markers.hover), transposed (markers.drag) }
{
}

juce::Image WavePainter::transposed (const juce::Image& image)
{
    // An invalid image becomes an empty one, and the draw step in paintMarkers skips empty images.
    if (! image.isValid())
        return {};

    // Both images are ARGB, so one pixelStride fits source and result in the memcpy.
    const juce::Image source = image.convertedToFormat (juce::Image::ARGB);
    // Width and height are swapped. Each source pixel (x, y) is copied to (y, x) in the result.
    juce::Image result (juce::Image::ARGB, source.getHeight(), source.getWidth(), true);
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (result, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < source.getHeight(); ++y)
        for (int x = 0; x < source.getWidth(); ++x)
            std::memcpy (to.getPixelPointer (y, x), from.getPixelPointer (x, y), (size_t) from.pixelStride);

    return result;
}

WavePainter::Markers WavePainter::Markers::fromResources()
{
    const auto load = [] (const unsigned char* data, int size) { return juce::ImageCache::getFromMemory (data, size); };

    return { load (images::pointType1Image, images::pointType1ImageSize),
             load (images::pointType2Image, images::pointType2ImageSize),
             load (images::pointType3Image, images::pointType3ImageSize),
             load (images::pointHoverImage, images::pointHoverImageSize),
             load (images::pointDragImage, images::pointDragImageSize) };
}

juce::Colour WavePainter::outputTraceColour (juce::Colour colour)
{
    // The colour moves 80 % toward a translucent white, then is made darker.
    return colour.interpolatedWith (juce::Colours::white.withAlpha (0.4f), 0.8f).withMultipliedBrightness (0.8f);
}

juce::Colour WavePainter::continuationColour (juce::Colour lineColour)
{
    // The continuation is a washed-out, much darker form of the line's colour.
    return lineColour.withMultipliedSaturation (0.4f).withMultipliedBrightness (0.3f);
}

void WavePainter::paint (juce::Graphics& g)
{
    // A null inputLeft marks a view without scopes. paintTraces checks only the other pointers.
    if (model.getScopes().inputLeft != nullptr)
        paintTraces (g);

    // What follows is laid out with time along x and the pan value along y,
    // as the points are stored, and swapped into the view's axes as it is
    // drawn: under a transform that swaps the axes JUCE's software renderer
    // would rasterise every line and marker as a path, which makes a paint
    // several times slower for the same picture.
    paintGrid (g);

    // The crosshair and the point info appear only once the dragged point has actually moved.
    if (mouse.hasMoved())
    {
        paintCrosshair (g);
        mouse.postPointInfo();
    }

    // The line goes over the grid and traces, and the markers go over everything.
    paintWaveform (g);
    paintMarkers (g);
}

//==============================================================================
void WavePainter::paintTraces (juce::Graphics& g)
{
    const auto& table = model.getTable();
    const auto& scopes = model.getScopes();

    if (table.showInputScope && scopes.inputRight != nullptr)
    {
        g.setColour (juce::Colour (inputTraceArgb));
        paintTracePair (g, *scopes.inputLeft, *scopes.inputRight);
    }

    if (table.showOutputScope && scopes.outputLeft != nullptr && scopes.outputRight != nullptr)
    {
        g.setColour (outputColour);
        paintTracePair (g, *scopes.outputLeft, *scopes.outputRight);
    }
}

void WavePainter::paintTracePair (juce::Graphics& g, const OscilloscopeData& left, const OscilloscopeData& right)
{
    const auto& geometry = model.getGeometry();
    // The left trace's zoom scales both channels.
    const float zoom = left.zoomFactor();
    const float mid = (float) geometry.valueSize * 0.5f;
    // With a view 281 pixels across: mid = 140.5, the left bars end at 137, the right bars start
    // at 144, and a full bar is 134 pixels long.
    const float leftEnd = mid - traceGap;
    const float rightStart = mid + traceGap;
    const float fullBar = mid - traceShortOfMiddle;
    const int lastRow = geometry.timeSize - geometry.timeMargin;

    // One bar per row and channel, all filled at once: a row is exactly one
    // pixel high, so only the bars' ends are blended.
    path.clear();

    // The inset makes an empty bar go backwards (a = 0 gives from = 137.75 > 137), so no rectangle
    // is added for it.
    const auto addBar = [this] (int row, float from, float to)
    {
        if (from < to)
            path.addRectangle (from, (float) row, to - from, 1.0f);
    };

    for (int t = geometry.timeMargin; t < lastRow; ++t)
    {
        // A row's offset into the period picks the scope column, clamped to the columns the scope
        // holds.
        const int column = juce::jlimit (0, OscilloscopeData::maxColumns - 1, t - geometry.timeMargin);

        const float a = barFraction (zoom, left.getMin (column), left.getMax (column));
        addBar (t, leftEnd - fullBar * a + traceInset, leftEnd);

        const float b = barFraction (zoom, right.getMin (column), right.getMax (column));
        addBar (t, rightStart, rightStart + fullBar * b - traceInset);
    }

    g.fillPath (path);
}

//==============================================================================
void WavePainter::timeLine (juce::Graphics& g, int t, int fromValue, int toValue)
{
    // In the view's axes a time line is one pixel row spanning a value range.
    if (fromValue < toValue)
        g.fillRect (fromValue, t, toValue - fromValue, 1);
}

void WavePainter::valueLine (juce::Graphics& g, int v, int fromTime, int toTime)
{
    // A value line is one pixel column spanning a time range.
    if (fromTime < toTime)
        g.fillRect (v, fromTime, 1, toTime - fromTime);
}

void WavePainter::paintTimeLines (juce::Graphics& g, int divisions)
{
    const auto& geometry = model.getGeometry();
    // Only the divisions - 1 inner lines are drawn. With 64 divisions of 492 pixels the step is
    // 7.6875, so the first line lands on (int) 79.6875 = 79.
    const float step = (float) geometry.periodLength() / (float) divisions;
    float t = (float) geometry.timeMargin;

    for (int line = 1; line < divisions; ++line)
    {
        t += step;
        timeLine (g, (int) t, geometry.valueMargin, geometry.valueSize - geometry.valueMargin);
    }
}

void WavePainter::paintValueLines (juce::Graphics& g, int divisions)
{
    const auto& geometry = model.getGeometry();
    const float step = (float) geometry.valueRange() / (float) divisions;
    float v = (float) geometry.valueMargin;

    // divisions + 1 lines, both edges included. Twenty divisions of 267 pixels give lines at 7,
    // 20, 33 and so on.
    for (int line = 0; line <= divisions; ++line)
    {
        valueLine (g, (int) v, 0, geometry.timeSize);
        v += step;
    }
}

void WavePainter::paintGrid (juce::Graphics& g)
{
    const auto& table = model.getTable();
    const auto& geometry = model.getGeometry();
    const bool triplet = table.tripletGrid;
    const bool note = table.noteGrid;

    // For each layer: its colour, time divisions per period, triplet time divisions, and value
    // divisions. The middle and coarse layers both draw four value divisions, so those lines carry
    // both layers' alpha.
    const struct { juce::Colour colour; int time, tripletTime, value; } layers[] = {
        { fineGrid, 64, 48, 20 },
        { middleGrid, 16, 12, 4 },
        { coarseGrid, 4, 3, 4 },
    };

    for (const auto& layer : layers)
    {
        g.setColour (layer.colour);
        paintTimeLines (g, triplet ? layer.tripletTime : layer.time);

        // With the note grid on, its lines replace the plain value lines.
        if (! note)
            paintValueLines (g, layer.value);
    }

    if (note)
    {
        // Semitones and the octave's thirds across the pan range.
        g.setColour (coarseGrid);
        paintValueLines (g, 24);
        // Every third of the 24 lines also lies on one of the 8, so those are drawn twice and show
        // brighter.
        paintValueLines (g, 8);
    }

    // At margin 0 the period ends fall on the view's edges, and no end lines are drawn.
    if (geometry.timeMargin > 0)
    {
        const int top = geometry.valueMargin;
        const int bottom = geometry.valueSize - geometry.valueMargin;
        g.setColour (periodEnds);
        timeLine (g, geometry.timeMargin, top, bottom);
        timeLine (g, geometry.timeMargin + geometry.periodLength(), top, bottom);
    }
}

void WavePainter::paintCrosshair (juce::Graphics& g)
{
    const auto& geometry = model.getGeometry();
    g.setColour (juce::Colour (crosshairArgb));
    // The crosshair spans the whole view, margins included.
    timeLine (g, mouse.crosshairTime(), 0, geometry.valueSize);
    valueLine (g, mouse.crosshairValue(), 0, geometry.timeSize);
}

//==============================================================================
void WavePainter::paintWaveform (juce::Graphics& g)
{
    const auto& table = model.getTable();
    const auto& geometry = model.getGeometry();
    const int wave = model.getVisibleWave();
    const float* samples = table.waveDisplay[wave];
    const int count = table.waveDisplayLength[wave];

    // No display copy (yet): there is nothing to draw the line from.
    if (samples == nullptr || count < 2)
        return;

    const int period = geometry.periodLength();
    const int margin = geometry.timeMargin;
    // Samples per pixel row, so that the last row of the period reaches the last sample. For
    // example, 1025 samples over 492 rows gives a step of about 2.08.
    const float step = (float) (count - 1) / (float) period;
    const int middle = geometry.valueSize / 2;
    // With a view 281 pixels across, middle = 140 and halfRange = 133, so a sample of 1 is drawn
    // at 7 and -1 at 273.
    const int halfRange = (geometry.valueSize - 2 * geometry.valueMargin) / 2;

    const auto yAt = [&] (float position)
    {
        // The position is truncated to the sample before it, without interpolation, and clamped to
        // the buffer.
        const int index = juce::jlimit (0, count - 1, (int) position);
        return (float) middle - (float) halfRange * Wave::loadDisplaySample (samples, index);
    };

    const auto stroke = [&] (float thickness)
    {
        g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    };

    // While nothing plays, the line uses the idle colour instead of the waveform's own.
    const juce::Colour lineColour (model.isNotPlaying() ? juce::Colour (idleLineArgb) : waveColour);
    const float start = yAt (0.0f);
    float position = 0.0f;

    path.clear();
    // The path's x is the value and its y is the time row, as the view is laid out.
    path.startNewSubPath (start, (float) margin);

    for (int k = 1; k <= period; ++k)
    {
        position += step;
        path.lineTo (yAt (position), (float) (margin + k));
    }

    g.setColour (lineColour);
    stroke (periodThickness);

    // With no margin there is no room for the continuations.
    if (margin == 0)
        return;

    g.setColour (continuationColour (lineColour));

    // After the period its start repeats ...
    const int end = geometry.timeSize - margin;
    path.clear();
    // The part after the period starts again at the first sample and runs forward for margin rows.
    path.startNewSubPath (start, (float) end);
    position = 0.0f;

    for (int k = 1; k <= margin; ++k)
    {
        position += step;
        path.lineTo (yAt (position), (float) (end + k));
    }

    stroke (continuationThickness);

    // ... and before it its end.
    path.clear();
    path.startNewSubPath (start, (float) margin);
    // The part before the period starts at the period's first row and walks backwards from the
    // last sample. So row margin - 1 shows the waveform's end, and the loop stops at row 1.
    position = (float) count;

    for (int k = 1; k < margin; ++k)
    {
        position -= step;
        path.lineTo (yAt (position), (float) (margin - k));
    }

    stroke (continuationThickness);
}

void WavePainter::paintMarkers (juce::Graphics& g)
{
    const auto& geometry = model.getGeometry();
    const int wave = model.getVisibleWave();
    const auto& block = model.points (wave);
    // Indexed by point type: 0 is free and has no image.
    const juce::Image* byType[] = { nullptr, &swapped.smooth, &swapped.corner, &swapped.sharp };

    // The marker's top-left corner 8 pixels before and above the point, in
    // the swapped axes.
    const auto draw = [&g] (const juce::Image& image, int time, int value)
    {
        if (image.isValid())
            g.drawImageAt (image, value - markerOffset, time - markerOffset);
    };

    for (int slot = 0; slot < WaveEditModel::numSlots; ++slot)
    {
        const int type = block.type[slot];

        if (type <= 0)
            continue;

        const int time = geometry.markerTimeOf (block.x[slot]);
        const int value = geometry.valueOf (block.y[slot]);

        // A type above maxType gets no type marker, but can still get the hover or drag marker.
        if (type <= WaveEditModel::maxType)
            draw (*byType[type], time, value);

        // The hover or drag marker is drawn only when the mouse's edit wave is the waveform shown,
        // so a hover left on another waveform draws nothing here.
        if (slot == mouse.getHoverIndex() && wave == mouse.getEditWave())
            draw (mouse.isDragging() ? swapped.drag : swapped.hover, time, value);
    }
}

} // namespace zb
