#include <gtest/gtest.h>

#include "WaveModelFixture.h"

using namespace zb;
using namespace zb::test;

namespace
{

// The waveform editor's model as a whole: a point edit goes out as one
// gesture, "Visible Wave" chooses the waveform, an unknown id is no command.
using WaveEditModelTest = WaveModelFixture;

} // namespace

TEST_F (WaveEditModelTest, EachPointValueIsOneGestureWithTheValueTheProcessorStores)
{
    model->setPointX (1, 21, 4096);
    model->setPointY (1, 21, 0.25f);
    model->setPointType (1, 21, 3);

    const auto gestures = sink.gestures();
    ASSERT_EQ (gestures.size(), 3u);
    EXPECT_EQ (gestures[0].index, xIndex (1, 21));
    EXPECT_EQ (gestures[0].value, 0.5f);
    EXPECT_EQ (gestures[1].index, yIndex (1, 21));
    EXPECT_EQ (gestures[1].value, 0.25f);
    EXPECT_EQ (gestures[2].index, typeIndex (1, 21));
    EXPECT_EQ (gestures[2].value, 0.75f);

    EXPECT_EQ (table->waves[1].x[21], 4096);
    EXPECT_EQ (table->waves[1].y[21], 0.25f);
    EXPECT_EQ (table->waves[1].type[21], 3);
}

TEST_F (WaveEditModelTest, AnUnknownActionIsNoCommand)
{
    model->handleAction (999);
    model->handleAction (ActionId::showCurrentWave);

    EXPECT_TRUE (sink.calls.empty());
    EXPECT_TRUE (table->undoStack[0].empty());

    // It opened no echo-guard window either: a value right after it is taken.
    model->pointIntParameterChanged (xIndex (0, 0), 77);
    EXPECT_EQ (table->waves[0].x[0], 77);
}

TEST_F (WaveEditModelTest, VisibleWaveShowsTheStepAndKeepsWithinTheTenWaves)
{
    const struct { int step, shown, repaints; } cases[] = {
        { 3, 3, 1 }, { 3, 3, 0 }, { 9, 9, 1 }, { 12, 9, 0 }, { -1, 0, 1 }, { 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        repaints = 0;
        showWave (c.step);
        EXPECT_EQ (model->getVisibleWave(), c.shown) << "step " << c.step;
        EXPECT_EQ (repaints, c.repaints) << "step " << c.step;
    }
}
