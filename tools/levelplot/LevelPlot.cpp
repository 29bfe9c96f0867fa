/*
 * Renders a level envelope as a line chart. The chart has grid lines on a rounded level scale with
 * their labels, a mark at each second, optional bar lines derived from a tempo, a curve for each
 * of up to two channels, a title, a legend and a caption giving the window length. The xOf and yOf
 * mappings tie every element to one fixed-margin plot area. draw only builds the image in memory;
 * writePng encodes it as PNG first and passes the bytes to OutputFile.
 */
#include "tools/levelplot/LevelPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/outputfile/OutputFile.h"

namespace zb
{

namespace
{
    const juce::Colour background (0xfffbfbf8);
    const juce::Colour gridColour (0xffdedbd2);
    const juce::Colour barColour (0xffb9b3a3);
    const juce::Colour textColour (0xff333333);
    const juce::Colour leftColour (0xff1f6fb5);
    const juce::Colour rightColour (0xffd9661f);

    // Three decimals read best for levels of full-scale audio; far outside
    // that they would show as rows of zeros or of digits, so the label is
    // then the shortest exact one for a grid line at a half power of ten.
    juce::String axisLabel (double v, double step)
    {
        // A step of 0.0005 or more always has a nonzero digit within three decimals. Below that, a
        // line at 0.0001 would read "0.000", so "%.3g" prints "0.0001" instead.
        if (step >= 0.0005 && step < 1000.0)
            return juce::String (v, 3);

        char text[32];
        std::snprintf (text, sizeof (text), "%.3g", v);
        return text;
    }
}

juce::Image LevelPlot::draw (const LevelEnvelope& levels, const Options& options)
{
    juce::Image image (juce::Image::RGB, options.width, options.height, true);
    juce::Graphics g (image);
    g.fillAll (background);

    // Margins: 70 on the left for level labels, 30 on the right, 44 above for the title and
    // legend, and 50 below for the seconds and the caption.
    const juce::Rectangle<float> area (70.0f, 44.0f, (float) options.width - 100.0f, (float) options.height - 94.0f);
    const int windows = levels.numWindows();
    const double seconds = windows * levels.windowSize / levels.sampleRate;

    // The maximum over all channels, including any beyond the two that are drawn.
    double top = 0.0;

    for (const auto& channel : levels.levels)
        for (float v : channel)
            top = std::max (top, (double) v);

    // A round top so the grid lines carry readable numbers: steps of half a
    // power of ten, 2 to 21 of them. In double, since levels near the largest
    // float would overflow a float top.
    const double step = top > 0.0 ? std::pow (10.0, std::floor (std::log10 (top))) / 2.0 : 0.1;
    // Example: a top of 0.37 gives a step of 10^-1 / 2 = 0.05 and ceil(0.3885 / 0.05) = 8 steps,
    // so the axis ends at 0.4, at least 5% above the highest level. An all-silent envelope gives a
    // step of 0.1 and one step, so yOf never divides by zero.
    const int steps = std::max (1, (int) std::ceil (top * 1.05 / step));
    top = steps * step;

    // With zero duration, every point lands on the left edge instead of dividing by zero.
    auto xOf = [&] (double t) { return area.getX() + (float) (seconds > 0.0 ? t / seconds : 0.0) * area.getWidth(); };
    auto yOf = [&] (double v) { return area.getBottom() - (float) (v / top) * area.getHeight(); };

    g.setFont (juce::Font (13.0f));

    for (int i = 0; i <= steps; ++i)
    {
        const double v = i * step;
        g.setColour (gridColour);
        g.drawHorizontalLine ((int) std::round (yOf (v)), area.getX(), area.getRight());
        g.setColour (textColour);
        g.drawText (axisLabel (v, step), juce::Rectangle<float> (0.0f, yOf (v) - 8.0f, area.getX() - 6.0f, 16.0f),
                    juce::Justification::centredRight);
    }

    // One label for each whole second from 0 up to the duration, rounded down.
    for (int s = 0; s <= (int) seconds; ++s)
    {
        g.setColour (textColour);
        g.drawText (juce::String (s) + " s", juce::Rectangle<float> (xOf (s) - 30.0f, area.getBottom() + 4.0f, 60.0f, 16.0f),
                    juce::Justification::centred);
    }

    if (options.bpm > 0.0)
    {
        // A 4/4 bar is four beats, so 120 bpm gives 2 s bars. The 1e-9 tolerance below keeps a bar
        // line that falls exactly on the end despite rounding building up in t.
        const double barSeconds = 4.0 * 60.0 / options.bpm;
        g.setColour (barColour);

        for (double t = 0.0; t <= seconds + 1e-9; t += barSeconds)
            g.drawVerticalLine ((int) std::round (xOf (t)), area.getY(), area.getBottom());
    }

    const juce::Colour colours[] = { leftColour, rightColour };

    // Only the first two channels are drawn; a mono envelope draws just the left curve.
    for (std::size_t c = 0; c < std::min<std::size_t> (2, levels.levels.size()); ++c)
    {
        juce::Path path;

        for (int w = 0; w < windows; ++w)
        {
            // Each point is placed at the time windowCentreSeconds gives for its window.
            const juce::Point<float> p (xOf (levels.windowCentreSeconds (w)), yOf (levels.levels[c][(std::size_t) w]));

            if (w == 0)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
        }

        g.setColour (colours[c]);
        g.strokePath (path, juce::PathStrokeType (1.8f));
    }

    g.setColour (textColour);
    g.drawRect (area, 1.0f);
    g.setFont (juce::Font (16.0f, juce::Font::bold));
    g.drawText (options.title, juce::Rectangle<float> (area.getX(), 10.0f, area.getWidth(), 24.0f), juce::Justification::centredLeft);

    g.setFont (juce::Font (13.0f));
    const juce::String names[] = { "left", "right" };

    // The legend shows both entries even for a mono file.
    for (int c = 0; c < 2; ++c)
    {
        const float x = area.getRight() - 150.0f + 75.0f * (float) c;
        g.setColour (colours[c]);
        g.fillRect (x, 20.0f, 18.0f, 4.0f);
        g.setColour (textColour);
        g.drawText (names[c], juce::Rectangle<float> (x + 22.0f, 14.0f, 50.0f, 16.0f), juce::Justification::centredLeft);
    }

    // The window length in milliseconds, rounded: 882 samples at 44100 Hz reads as 20 ms.
    g.drawText ("RMS level per " + juce::String (juce::roundToInt (levels.windowSize * 1000.0 / levels.sampleRate)) + " ms"
                    + (options.bpm > 0.0 ? ", bar lines at " + juce::String (options.bpm, 0) + " bpm" : juce::String()),
                juce::Rectangle<float> (area.getX(), area.getBottom() + 24.0f, area.getWidth(), 16.0f),
                juce::Justification::centred);

    return image;
}

bool LevelPlot::writePng (const juce::Image& image, const std::string& path, std::string& error)
{
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat png;

    // Encoding into memory first means a failed encode never touches the target.
    if (! png.writeImageToStream (image, stream))
    {
        error = "cannot write " + path + ": the image could not be encoded";
        return false;
    }

    return OutputFile (path).write (stream.getData(), stream.getDataSize(), error);
}

} // namespace zb
