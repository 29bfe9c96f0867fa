#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <juce_events/juce_events.h>

#include "editor/base/AudioControl.h"
#include "editor/base/AudioEditorBase.h"
#include "editor/base/ParameterQueue.h"
#include "engine/product/AudioProcessor.h"

using namespace zb;

namespace
{

class Editor : public AudioEditorBase
{
public:
    using AudioEditorBase::AudioEditorBase;
};

// A control that only takes the value, as a control that shows nothing new would.
class Control : public AudioControl
{
public:
    Control (AudioEditorBase& editor, int index) : AudioControl (editor, index, {}, false, false) {}

    void parameterIntChanged (int, int v) override     { last = (float) v; }
    void parameterFloatChanged (int, float v) override { last = v; }

    float last = 0.0f;
};

// What a thread that sets a parameter pays for telling an open editor: one
// push, with the tick's pop that keeps the queue from filling.
void pushIntoTheEditorQueue (benchmark::State& state)
{
    ParameterQueue queue;
    QueuedParameter item;

    for (auto _ : state)
    {
        queue.pushFloatParameter (16, 0.5f);
        queue.pop (item);
        benchmark::DoNotOptimize (item);
    }
}
BENCHMARK (pushIntoTheEditorQueue);

// The tick after an editor opened: every parameter's value to its control.
void tickDeliveringEveryParameter (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    AudioProcessor processor;
    Editor editor (processor);
    std::vector<std::unique_ptr<Control>> controls;

    for (int index = 0; index < processor.getParameterCount(); ++index)
    {
        controls.push_back (std::make_unique<Control> (editor, index));
        editor.registerControl (controls.back().get());
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        processor.primeEditor();
        state.ResumeTiming();

        editor.timerCallback();
    }

    state.counters["values"] = (double) processor.getParameterCount();
}
BENCHMARK (tickDeliveringEveryParameter);

} // namespace

BENCHMARK_MAIN();
