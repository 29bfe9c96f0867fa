#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "WaveModelFixture.h"
#include "editor/wave/WavePainter.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"
#include "engine/scope/OscilloscopeData.h"
#include "engine/wave/Wave.h"
#include "support/WavePoints.h"

using namespace zb;
using namespace zb::test;

namespace
{
using WavePaintConcurrency = WaveModelFixture;
}

// The audio thread rebuilds the shown waveform and folds all four traces
// while the message thread paints and zooms. The ThreadSanitizer build runs
// this: the painting reads the display copy and the columns only as the
// engine lets other threads read them.
TEST_F (WavePaintConcurrency, PaintingWhileTheAudioThreadRewritesDisplayAndScopes)
{
    AudioNode root;
    root.ports->scopeZoom.setValue (5.0f / 13.0f);
    WaveUnit& unit = root.ports->waveUnits[0];
    Wave wave (&root, unit, true);
    OscilloscopeData inLeft (&root, root.ports->scopeZoom), inRight (&root, root.ports->scopeZoom);
    OscilloscopeData outLeft (&root, root.ports->scopeZoom), outRight (&root, root.ports->scopeZoom);

    open ({ &inLeft, &inRight, &outLeft, &outRight });
    table->waveDisplay[0] = wave.displaySamples();
    table->waveDisplayLength[0] = wave.displaySize();
    WavePainter painter (*model, *mouse, juce::Colour (0xFFD2B467u), {});

    std::atomic<bool> running { true };

    std::thread audio ([&] {
        float samples[512];

        for (int block = 0; running.load (std::memory_order_acquire); ++block)
        {
            zb::test::setPoint (unit, block % 40, (block * 97) % 8192, (float) (block % 11) / 10.0f, 1 + block % 3);
            wave.markDirty();
            wave.rebuild();

            for (int i = 0; i < 512; ++i)
                samples[i] = std::sin ((float) (block * 512 + i) * 0.01f);

            for (auto* scope : { &inLeft, &inRight, &outLeft, &outRight })
            {
                scope->setTiming ((float) (block % 7) / 7.0f, 3.0f);
                scope->collectColumns (samples, 512);
            }
        }
    });

    juce::Image image (juce::Image::ARGB, 281, 636, true);

    for (int frame = 0; frame < 40; ++frame)
    {
        if (frame % 10 == 9)
            model->handleAction (ActionId::zoomClicked);

        juce::Graphics g (image);
        painter.paint (g);
    }

    running.store (false, std::memory_order_release);
    audio.join();

    // With the audio thread stopped the view is its data again: every zoom
    // reached the traces, and the next picture is the one a new painter makes
    // of the last waveform and columns, so nothing read while they were being
    // rewritten stays in the painting.
    const int period = model->getGeometry().periodLength();
    EXPECT_EQ (period, 492) << "four zooms go round once";

    for (auto* scope : { &inLeft, &inRight, &outLeft, &outRight })
        EXPECT_EQ (scope->getWidth(), period);

    const auto paintWith = [] (WavePainter& p)
    {
        juce::Image picture (juce::Image::ARGB, 281, 636, true);
        juce::Graphics g (picture);
        p.paint (g);
        return picture;
    };

    WavePainter fresh (*model, *mouse, juce::Colour (0xFFD2B467u), {});
    const auto shown = paintWith (painter);
    const auto expected = paintWith (fresh);
    int differing = 0, onTheLine = 0;

    for (int t = 0; t < shown.getHeight(); ++t)
    {
        for (int v = 0; v < shown.getWidth(); ++v)
        {
            const auto pixel = shown.getPixelAt (v, t);
            differing += pixel != expected.getPixelAt (v, t) ? 1 : 0;
            onTheLine += pixel.getARGB() == 0xFFD2B467u ? 1 : 0;
        }
    }

    EXPECT_EQ (differing, 0);
    EXPECT_GE (onTheLine, period) << "the waveform's line runs down the whole period";
}
