#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WaveModelFixture.h"
#include "editor/wave/WavePainter.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"
#include "engine/scope/OscilloscopeData.h"

using namespace zb;
using namespace zb::test;

namespace
{

const juce::Colour waveColour (0xFFD2B467u);

// Markers that are easy to tell apart: solid squares by type, and hover and
// drag marks that colour only the middle, as the real ones leave the point's
// own marker visible around them.
juce::Image solid (juce::Colour colour, bool middleOnly = false)
{
    juce::Image image (juce::Image::ARGB, 16, 16, true);
    juce::Graphics g (image);
    g.setColour (colour);

    if (middleOnly)
        g.fillRect (6, 6, 4, 4);
    else
        g.fillAll();

    return image;
}

const juce::Colour smoothColour (0xFFFF0000u), cornerColour (0xFF00FF00u), sharpColour (0xFF0000FFu);
const juce::Colour hoverColour (0xFFFF00FFu), dragColour (0xFF00FFFFu);

class WavePainterTest : public WaveModelFixture
{
protected:
    void SetUp() override
    {
        open ({ &inLeft, &inRight, &outLeft, &outRight });
        table->waveDisplay[0] = display.data();
        table->waveDisplayLength[0] = (int) display.size();
        makePainter();
        root.ports->scopeZoom.setValue (5.0f / 13.0f); // zoom factor 1
    }

    void makePainter()
    {
        painter = std::make_unique<WavePainter> (*model, *mouse, waveColour,
                                                 WavePainter::Markers { solid (smoothColour), solid (cornerColour), solid (sharpColour),
                                                                        solid (hoverColour, true), solid (dragColour, true) });
    }

    juce::Image render()
    {
        juce::Image image (juce::Image::ARGB, 281, 636, true);
        juce::Graphics g (image);
        painter->paint (g);
        return image;
    }

    void setColumns (OscilloscopeData& scope, float level)
    {
        // A constant folded over a little more than one period, so that the
        // last column is stored as well, fills every column.
        scope.setTiming (0.0f, 44100.0f / 500.0f);
        float samples[512];
        std::fill (std::begin (samples), std::end (samples), level);
        scope.collectColumns (samples, 512);
    }

    // Pixel at the view's (v, t): across, down.
    static juce::Colour at (const juce::Image& image, int v, int t) { return image.getPixelAt (v, t); }

    // Translucent pixels come back from premultiplied storage: a step of
    // rounding either way.
    static bool near (juce::Colour actual, juce::Colour expected)
    {
        const auto close = [] (int a, int b) { return std::abs (a - b) <= 1; };
        return close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
            && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue());
    }

    AudioNode root;
    OscilloscopeData inLeft { &root, root.ports->scopeZoom }, inRight { &root, root.ports->scopeZoom };
    OscilloscopeData outLeft { &root, root.ports->scopeZoom }, outRight { &root, root.ports->scopeZoom };
    std::vector<float> display = std::vector<float> (8192, 0.0f);   // flat at the centre
    std::unique_ptr<WavePainter> painter;
};

} // namespace

TEST_F (WavePainterTest, DefaultViewDrawsTheGridThePeriodEndsAndTheLine)
{
    const auto image = render();

    // The period's ends are the brightest lines; the value range ends at v 7 and 274.
    EXPECT_EQ (at (image, 50, 72).getARGB(), 0x59FFFFFFu);
    EXPECT_EQ (at (image, 50, 564).getARGB(), 0x59FFFFFFu);
    EXPECT_EQ (at (image, 50, 73).getAlpha(), 0);
    EXPECT_EQ (at (image, 3, 72).getAlpha(), 0) << "the ends span the value range only";

    // 64ths: the first line of the period at 72 + 492 / 64.
    EXPECT_EQ (at (image, 50, 79).getARGB(), 0x0DFFFFFFu);
    EXPECT_EQ (at (image, 50, 82).getAlpha(), 0);

    // A quarter of the period: the three layers on one another.
    EXPECT_NEAR (at (image, 50, 195).getAlpha(), 55, 2);

    // Value lines run through the margins; 20ths at 7 + 267 / 20.
    EXPECT_EQ (at (image, 20, 30).getARGB(), 0x0DFFFFFFu);
    EXPECT_EQ (at (image, 18, 30).getAlpha(), 0);

    // The line of the flat waveform across the middle, dimmer beyond the period.
    for (int t : { 73, 300, 563 })
        EXPECT_EQ (at (image, 140, t).getARGB(), waveColour.getARGB()) << "t " << t;

    const auto continuation = WavePainter::continuationColour (waveColour);

    for (int t : { 2, 40, 70, 566, 600, 634 })
        EXPECT_EQ (at (image, 140, t).getARGB(), continuation.getARGB()) << "t " << t;
}

TEST_F (WavePainterTest, TheGridFollowsTheTripletAndNoteSettings)
{
    table->tripletGrid = true;
    auto image = render();
    EXPECT_EQ (at (image, 50, 79).getAlpha(), 0);
    EXPECT_EQ (at (image, 50, 82).getARGB(), 0x0DFFFFFFu) << "48ths: 72 + 492 / 48";

    table->tripletGrid = false;
    table->noteGrid = true;
    image = render();
    EXPECT_EQ (at (image, 20, 30).getAlpha(), 0) << "no 20ths with the note grid";
    EXPECT_EQ (at (image, 18, 30).getARGB(), 0x1CFFFFFFu) << "24ths: 7 + 267 / 24";
    EXPECT_NEAR (at (image, 40, 30).getAlpha(), 53, 2) << "an 8th is a 24th as well: drawn twice";
}

TEST_F (WavePainterTest, TheLineIsGreyWhileTheHostDoesNotPlay)
{
    model->handleAction (ActionId::resourcesReleased);
    EXPECT_EQ (at (render(), 140, 300).getARGB(), 0xFFADADADu);

    model->handleAction (ActionId::preparedToPlay);
    EXPECT_EQ (at (render(), 140, 300).getARGB(), waveColour.getARGB());
}

TEST_F (WavePainterTest, TheLineFollowsTheDisplayCopyOfTheVisibleWave)
{
    // Fully left over the first half, fully right over the second.
    for (size_t i = 0; i < display.size(); ++i)
        display[i] = i < 4096 ? 1.0f : -1.0f;

    const auto image = render();

    // m - h d: 140 - 133 = 7 and 140 + 133 = 273.
    EXPECT_EQ (at (image, 7, 150).getARGB(), waveColour.getARGB());
    EXPECT_EQ (at (image, 273, 450).getARGB(), waveColour.getARGB());
    EXPECT_EQ (at (image, 150, 150).getAlpha(), 0);

    // Before the period the end repeats (right), after it the start (left).
    EXPECT_NE (at (image, 272, 40).getAlpha(), 0);
    EXPECT_EQ (at (image, 6, 40).getAlpha(), 0);
    EXPECT_NE (at (image, 6, 600).getAlpha(), 0);
    EXPECT_EQ (at (image, 272, 600).getAlpha(), 0);

    // Another wave without a display copy draws no line at all.
    showWave (1);
    const auto other = render();
    EXPECT_EQ (at (other, 6, 150).getAlpha(), 0);
    EXPECT_EQ (at (other, 139, 300).getAlpha(), 0);
}

TEST_F (WavePainterTest, MissingOrShortDisplayCopiesAreSkippedOrReadWithinBounds)
{
    // Exactly the given length on the heap, so that a read past it is caught
    // under AddressSanitizer.
    const struct { int length; bool drawn; } cases[] = { { 0, false }, { 1, false }, { 2, true }, { 100, true } };

    for (const auto& c : cases)
    {
        std::vector<float> copy ((size_t) c.length, 0.0f);
        table->waveDisplay[0] = c.length > 0 ? copy.data() : nullptr;
        table->waveDisplayLength[0] = c.length;

        for (int zoom = 0; zoom < 4; ++zoom)
        {
            const auto image = render();
            EXPECT_EQ (at (image, 139, 300).getAlpha() != 0, c.drawn) << "length " << c.length;
            model->handleAction (ActionId::zoomClicked);
        }
    }
}

TEST_F (WavePainterTest, AScopeColumnAtHalfDrawsBarsOf67PixelsLessTheInset)
{
    table->showOutputScope = false;
    setColumns (inLeft, 0.5f);
    setColumns (inRight, -0.5f);
    const auto image = render();

    // Left bar: from 137 - 134 x 0.5 + 0.75 = 70.75 to 137; right: 144 to 210.25.
    const juce::Colour input (WavePainter::inputTraceArgb);

    for (int t : { 75, 300, 560 })
    {
        EXPECT_TRUE (near (at (image, 71, t), input)) << "t " << t;
        EXPECT_TRUE (near (at (image, 136, t), input)) << "t " << t;
        EXPECT_EQ (at (image, 69, t).getAlpha(), 0) << "t " << t;
        EXPECT_TRUE (near (at (image, 144, t), input)) << "t " << t;
        EXPECT_TRUE (near (at (image, 209, t), input)) << "t " << t;
        EXPECT_EQ (at (image, 211, t).getAlpha(), 0) << "t " << t;
        EXPECT_EQ (at (image, 143, t).getAlpha(), 0) << "the gap in the middle";
    }

    // Only the period's rows carry the trace.
    EXPECT_EQ (at (image, 95, 70).getAlpha(), 0);
    EXPECT_EQ (at (image, 95, 565).getAlpha(), 0);
}

TEST_F (WavePainterTest, AtFullWidthTheTracesCoverEveryRowAndNothingContinues)
{
    model->handleAction (ActionId::zoomClicked);
    ASSERT_EQ (model->getGeometry().timeMargin, 0);

    for (auto* scope : { &inLeft, &inRight, &outLeft, &outRight })
        setColumns (*scope, 1.0f);

    const auto image = render();

    for (int t : { 0, 318, 635 })
    {
        EXPECT_NE (at (image, 30, t).getAlpha(), 0) << "t " << t;
        EXPECT_NE (at (image, 250, t).getAlpha(), 0) << "t " << t;
        EXPECT_EQ (at (image, 140, t).getARGB(), waveColour.getARGB()) << "t " << t;
    }

    // No period ends: at the top row only the trace and the value lines.
    table->showInputScope = table->showOutputScope = false;
    const auto bare = render();
    EXPECT_EQ (at (bare, 50, 0).getAlpha(), 0);
    EXPECT_EQ (at (bare, 50, 635).getAlpha(), 0);
}

TEST_F (WavePainterTest, TracesScaleByTheZoomAndIgnoreWhatIsNotANumber)
{
    table->showOutputScope = false;
    setColumns (inLeft, 0.125f);
    setColumns (inRight, std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE (std::isnan (inRight.getMax (100))) << "audio that is not a number reaches the columns";

    // 2^(13 x 8/13) / 32 = 8: an eighth fills the bar.
    root.ports->scopeZoom.setValue (8.0f / 13.0f);
    const auto image = render();
    EXPECT_NE (at (image, 5, 300).getAlpha(), 0);
    EXPECT_EQ (at (image, 150, 300).getAlpha(), 0) << "no bar for a level that is not a number";
}

TEST_F (WavePainterTest, TheOutputTraceColourIsTheWaveColourTowardsTranslucentWhite)
{
    // 0xFFD2B467 towards white with alpha 102 by 204/256, premultiplied as
    // JUCE interpolates: (133, 123, 117, 102), unpremultiplied (236, 224, 196);
    // then brightness x 0.8: 0xBC, 0xB3, 0x9C.
    EXPECT_EQ (WavePainter::outputTraceColour (waveColour).getARGB(), 0x85BCB39Cu);

    table->showInputScope = false;
    setColumns (outLeft, 0.5f);
    EXPECT_TRUE (near (at (render(), 95, 300), juce::Colour (0x85BCB39Cu)));
}

TEST_F (WavePainterTest, MarkersShowTypeHoverAndDrag)
{
    setPoint (0, 0, 4096, 0.5f, 2);   // at t 318, v 140
    setPoint (0, 1, 1024, 0.25f, 1);  // at t 133, v 207
    setPoint (0, 2, 7000, 0.9f, 3);   // at t 492, v 33

    auto image = render();
    EXPECT_EQ (at (image, 133, 311), cornerColour) << "a corner of the 16-pixel marker";
    EXPECT_EQ (at (image, 140, 318), cornerColour);
    EXPECT_EQ (at (image, 200, 126), smoothColour);
    EXPECT_EQ (at (image, 26, 485), sharpColour);

    // Hovered: the hover mark over the point's own marker.
    mouse->mouseMove ({ 140, 318 });
    ASSERT_EQ (mouse->getHoverIndex(), 0);
    image = render();
    EXPECT_EQ (at (image, 140, 318), hoverColour);
    EXPECT_EQ (at (image, 133, 311), cornerColour);

    // Dragged: the drag mark.
    WaveMouseInput press;
    press.x = 140;
    press.y = 318;
    press.left = true;
    mouse->mouseDown (press);
    image = render();
    EXPECT_EQ (at (image, 140, 318), dragColour);

    // Hovering the same slot of another wave marks nothing here.
    mouse->mouseUp (press);
    setPoint (1, 0, 4096, 0.5f, 1);
    showWave (1);
    mouse->mouseMove ({ 140, 318 });
    ASSERT_EQ (mouse->getHoverIndex(), 0);
    showWave (0);
    image = render();
    EXPECT_EQ (at (image, 140, 318), cornerColour);
}

TEST_F (WavePainterTest, MarkersAreLaidOutWithTimeAlongTheirWidth)
{
    // A marker whose top row alone is coloured: its width runs along the
    // time axis, so that row is drawn along time, 8 pixels left of the point.
    juce::Image topRow (juce::Image::ARGB, 16, 16, true);
    topRow.clear ({ 0, 0, 16, 1 }, smoothColour);
    painter = std::make_unique<WavePainter> (*model, *mouse, waveColour, WavePainter::Markers { topRow, {}, {}, {}, {} });

    setPoint (0, 0, 4096, 0.5f, 1); // t 318, v 140
    const auto image = render();

    for (int t : { 310, 318, 325 })
        EXPECT_EQ (at (image, 132, t), smoothColour) << "t " << t;

    EXPECT_NE (at (image, 140, 310), smoothColour);
    EXPECT_NE (at (image, 147, 310), smoothColour);
}

TEST_F (WavePainterTest, ADraggedPointShowsItsCrosshairAndPostsItsPosition)
{
    setPoint (0, 0, 4000, 0.75f, 1);
    WaveMouseInput press;
    press.x = 73;
    press.y = model->getGeometry().timeOf (4000);
    press.left = true;
    mouse->mouseDown (press);

    recorder.take();
    auto image = render();
    EXPECT_TRUE (recorder.take().empty()) << "no text before the point has moved";

    press.y = 318;
    mouse->mouseMove (press);
    image = render();

    EXPECT_EQ (recorder.take(), std::vector<RecordedEvent> { textEvent (StringId::info, "Position: 4096\nPan: 50L") });
    EXPECT_EQ (at (image, 20, 318).getARGB(), 0xFFA0A0A0u) << "across the value axis at the point's time";
    EXPECT_EQ (at (image, 73, 600).getARGB(), 0xFFA0A0A0u) << "along the time axis at its pan";
}

TEST_F (WavePainterTest, AllFourZoomMarginsPaintWithFullTraces)
{
    for (auto* scope : { &inLeft, &inRight, &outLeft, &outRight })
        setColumns (*scope, 1.0f);

    for (int i = 0; i < 40; ++i)
        setPoint (0, i, i * 210, (float) i / 39.0f, 1 + i % 3);

    for (int margin : { 0, 212, 144, 72 })
    {
        model->handleAction (ActionId::zoomClicked);
        ASSERT_EQ (model->getGeometry().timeMargin, margin);

        const auto image = render();
        const int mid = margin + model->getGeometry().periodLength() / 2;
        EXPECT_NE (at (image, 30, mid).getAlpha(), 0) << "margin " << margin;

        if (margin > 0)
        {
            EXPECT_EQ (at (image, 30, margin - 1).getAlpha(), 0) << "margin " << margin;
            EXPECT_EQ (at (image, 143, margin).getARGB(), 0x59FFFFFFu) << "margin " << margin;
        }
    }
}
