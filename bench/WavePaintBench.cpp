// One full paint of the waveform view at its busiest: both oscilloscope
// traces (input and output, left and right) at full level over every row,
// forty points, a drawn waveform with its margins. The editor repaints the
// view on every oscilloscope update, about 20 times a second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "editor/wave/WaveEditModel.h"
#include "editor/wave/WaveEditSink.h"
#include "editor/wave/WaveMouseEditor.h"
#include "editor/wave/WavePainter.h"
#include "editor/wave/WavePointer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventPoster.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"
#include "engine/scope/OscilloscopeData.h"
#include "engine/wave/Wave.h"

namespace
{

using namespace zb;

class NoEdits : public WaveEditSink
{
public:
    void beginParameterEdit (int) override {}
    void editParameter (int, float) override {}
    void endParameterEdit (int) override {}
};

class StillPointer : public WavePointer
{
public:
    Position getPosition() override { return {}; }
    void setPosition (Position) override {}
    void hide() override {}
    void show() override {}
};

struct BusyView
{
    BusyView (int zoomSteps)
    {
        table->assignParameterIndices (24);
        poster.dispatcher = &dispatcher;
        root.ports->scopeZoom.setValue (5.0f / 13.0f);

        for (int i = 0; i < Wave::displayLength; ++i)
            display[i] = std::sin ((float) i * 6.2831853f / (float) Wave::displayLength);

        table->waveDisplay[0] = display;
        table->waveDisplayLength[0] = Wave::displayLength;

        for (int slot = 0; slot < WavePointTable::numSlots; ++slot)
        {
            table->waves[0].x[slot] = slot * 210;
            table->waves[0].y[slot] = (float) slot / 39.0f;
            table->waves[0].type[slot] = 1 + slot % 3;
        }

        model = std::make_unique<WaveEditModel> (*table, sink, poster, 0.0f, 1.0f,
                                                 WaveEditModel::Scopes { &inLeft, &inRight, &outLeft, &outRight });

        for (int step = 0; step < zoomSteps; ++step)
            model->handleAction (ActionId::zoomClicked);

        // Full scale on every column: the longest bars there are.
        float samples[OscilloscopeData::maxPieceLength];

        for (int i = 0; i < OscilloscopeData::maxPieceLength; ++i)
            samples[i] = (i % 2) == 0 ? 1.0f : -1.0f;

        for (auto* scope : { &inLeft, &inRight, &outLeft, &outRight })
        {
            scope->setTiming (0.0f, 44100.0f / 500.0f);
            scope->collectColumns (samples, OscilloscopeData::maxPieceLength);
        }

        mouse = std::make_unique<WaveMouseEditor> (*model, pointer);
        painter = std::make_unique<WavePainter> (*model, *mouse, juce::Colour (0xFFD2B467u),
                                                 WavePainter::Markers::fromResources());
    }

    AudioNode root;
    OscilloscopeData inLeft { &root, root.ports->scopeZoom }, inRight { &root, root.ports->scopeZoom };
    OscilloscopeData outLeft { &root, root.ports->scopeZoom }, outRight { &root, root.ports->scopeZoom };
    std::unique_ptr<WavePointTable> table = std::make_unique<WavePointTable>();
    float display[Wave::displayLength];
    NoEdits sink;
    EventDispatcher dispatcher { EventDispatcher::immediate };
    EventPoster poster;
    StillPointer pointer;
    std::unique_ptr<WaveEditModel> model;
    std::unique_ptr<WaveMouseEditor> mouse;
    std::unique_ptr<WavePainter> painter;
};

// Argument: the zoom step (0: the default 492-pixel period; 1: the full 636
// rows, where the traces are longest).
void BM_WaveViewFullPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BusyView view ((int) state.range (0));
    juce::Image image (juce::Image::RGB, 281, 636, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.painter->paint (g);
        benchmark::DoNotOptimize (image.getPixelAt (140, 300));
    }
}

BENCHMARK (BM_WaveViewFullPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
