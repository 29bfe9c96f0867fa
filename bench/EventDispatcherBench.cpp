#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/MultiProducerFifo.h"
#include "engine/events/StringEvent.h"

using namespace zb;

namespace
{

class Counter : public EventResponder
{
public:
    void respond (const Event&) override { ++count; }
    long count = 0;
};

// What the audio thread pays per engine event while an editor is open: the
// immediate delivery plus the forward into the editor's ring.
void enginePostForwardedToEditor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    EventDispatcher engine (EventDispatcher::immediate);
    EventDispatcher editor (EventDispatcher::queued);
    Counter engineSide, editorSide;
    engine.subscribe (&engineSide, EventType::action, ActionId::scopeDataReady);
    editor.subscribe (&editorSide, EventType::action, ActionId::scopeDataReady);
    editor.setLinked (&engine);
    engine.setLinked (&editor);

    int posted = 0;
    for (auto _ : state)
    {
        engine.post (ActionEvent (ActionId::scopeDataReady), true);

        // Drain now and then, as the editor's tick would, so the ring never fills.
        if (++posted == 400)
        {
            state.PauseTiming();
            editor.timerCallback();
            posted = 0;
            state.ResumeTiming();
        }
    }

    engine.setLinked (nullptr);
    benchmark::DoNotOptimize (editorSide.count);
}
BENCHMARK (enginePostForwardedToEditor);

void ringPushPop (benchmark::State& state)
{
    MultiProducerFifo<int, 2224> ring;
    int out = 0;

    for (auto _ : state)
    {
        ring.push (1);
        ring.pop (out);
        benchmark::DoNotOptimize (out);
    }
}
BENCHMARK (ringPushPop);

} // namespace

BENCHMARK_MAIN();
