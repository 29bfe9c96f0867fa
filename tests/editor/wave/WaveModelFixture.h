#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/EventRecorder.h"
#include "editor/wave/WaveEditModel.h"
#include "editor/wave/WaveEditSink.h"
#include "editor/wave/WaveMouseEditor.h"
#include "editor/wave/WavePointer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventPoster.h"
#include "engine/product/ParameterIndex.h"
#include "engine/wave/WavePointTable.h"

namespace zb::test
{

// One call that reached the editor base, as the waveform editor made it.
struct EditCall
{
    enum Kind
    {
        begin,
        edit,
        end
    };

    Kind kind = begin;
    int index = -1;
    float value = 0.0f;
};

// Records the gestures and checks that each is exactly begin, edit, end on
// one index.
class RecordingEditSink : public WaveEditSink
{
public:
    void beginParameterEdit (int index) override    { calls.push_back ({ EditCall::begin, index, 0.0f }); }
    void editParameter (int index, float value) override { calls.push_back ({ EditCall::edit, index, value }); }
    void endParameterEdit (int index) override      { calls.push_back ({ EditCall::end, index, 0.0f }); }

    struct Gesture
    {
        int index;
        float value;
    };

    // The gestures in order; fails the test when the calls do not pair up.
    std::vector<Gesture> gestures() const
    {
        std::vector<Gesture> result;
        EXPECT_EQ (calls.size() % 3, 0u);

        for (size_t i = 0; i + 2 < calls.size(); i += 3)
        {
            const auto& b = calls[i];
            const auto& e = calls[i + 1];
            const auto& n = calls[i + 2];
            EXPECT_TRUE (b.kind == EditCall::begin && e.kind == EditCall::edit && n.kind == EditCall::end
                         && b.index == e.index && e.index == n.index) << "call " << i;
            result.push_back ({ e.index, e.value });
        }

        return result;
    }

    std::vector<EditCall> calls;
};

// A pointer that only remembers where it was put and whether it is hidden.
class FakeWavePointer : public WavePointer
{
public:
    Position getPosition() override             { return position; }
    void setPosition (Position where) override  { position = where; moves.push_back (where); }
    void hide() override                        { hidden = true; }
    void show() override                        { hidden = false; }

    Position position;
    std::vector<Position> moves;
    bool hidden = false;
};

// The waveform editor's model and mouse over a real point table, with a fake
// clock, a scripted random generator, and the events it posts recorded.
class WaveModelFixture : public ::testing::Test
{
protected:
    static constexpr int firstPointIndex = ParameterIndex::firstPoint;
    static constexpr int visibleWaveIndex = ParameterIndex::visibleWave;

    // A point value's index, worked out from the processor's numbering:
    // slots 0..19 of every waveform, then slots 20..39, three values a point.
    static int xIndex (int wave, int slot)    { return firstPointIndex + 600 * (slot / 20) + 60 * wave + 3 * (slot % 20); }
    static int yIndex (int wave, int slot)    { return xIndex (wave, slot) + 1; }
    static int typeIndex (int wave, int slot) { return xIndex (wave, slot) + 2; }

    WaveModelFixture()
    {
        table->assignParameterIndices (firstPointIndex);
        poster.dispatcher = &dispatcher;

        for (int id : { 15, 18, 20, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87 })
            recorder.listen (dispatcher, EventType::action, id);

        for (int id : { StringId::status, StringId::info, StringId::infoEnd })
            recorder.listen (dispatcher, EventType::text, id);
    }

    // Builds the model (and its mouse) as a newly opened window does.
    void open (WaveEditModel::Scopes scopes = {})
    {
        mouse.reset();
        model = std::make_unique<WaveEditModel> (*table, sink, poster, 0.0f, 1.0f, scopes);
        model->setClock ([this] { return now; });
        model->setRandom ([this] { return randomValues.empty() ? 0 : randomValues[randomIndex++ % randomValues.size()]; });
        model->onRepaint = [this] { ++repaints; };
        mouse = std::make_unique<WaveMouseEditor> (*model, pointer);
    }

    void SetUp() override { open(); }

    // Puts points into a waveform as if the parameters had always held them.
    void setPoint (int wave, int slot, int x, float y, int type)
    {
        auto& block = table->waves[wave];
        block.x[slot] = x;
        block.y[slot] = y;
        block.type[slot] = type;
    }

    void showWave (int wave) { model->pointIntParameterChanged (visibleWaveIndex, wave); }

    std::vector<RecordedEvent> statusTexts()
    {
        std::vector<RecordedEvent> result;

        for (const auto& e : recorder.take())
            if (e.type == EventType::text && e.id == StringId::status)
                result.push_back (e);

        return result;
    }

    std::vector<int> postedActions()
    {
        std::vector<int> result;

        for (const auto& e : recorder.take())
            if (e.type == EventType::action)
                result.push_back (e.id);

        return result;
    }

    std::unique_ptr<WavePointTable> table = std::make_unique<WavePointTable>();
    RecordingEditSink sink;
    EventDispatcher dispatcher { EventDispatcher::immediate };
    EventPoster poster;
    EventRecorder recorder;
    FakeWavePointer pointer;

    juce::uint32 now = 100000;
    std::vector<int> randomValues;
    size_t randomIndex = 0;
    int repaints = 0;

    std::unique_ptr<WaveEditModel> model;
    std::unique_ptr<WaveMouseEditor> mouse;
};

} // namespace zb::test
