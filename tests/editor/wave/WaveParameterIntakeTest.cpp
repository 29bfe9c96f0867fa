#include <gtest/gtest.h>

#include "WaveModelFixture.h"

using namespace zb;
using namespace zb::test;

namespace
{

// Values that come back from the parameter queue, and the echo guard that
// keeps a command's result for 200 ms.
using WaveParameterIntakeTest = WaveModelFixture;

} // namespace

TEST_F (WaveParameterIntakeTest, EchoGuardRefusesStaleValuesOfTheCommandsWaveFor200Milliseconds)
{
    const juce::uint32 nearWrap = 0xFFFFFF00u; // 256 ms before the counter wraps

    const struct { juce::uint32 commandTime; juce::uint32 elapsed; int wave; bool stored; } cases[] = {
        { 100000, 150, 0, false },
        { 100000, 199, 0, false },
        { 100000, 200, 0, true },
        { 100000, 250, 0, true },
        { 100000, 150, 1, true },       // another waveform is never guarded
        { nearWrap, 150, 0, false },    // the counter wraps inside the window
        { nearWrap, 250, 0, true },
    };

    for (const auto& c : cases)
    {
        // Fresh state per case: no window from the previous one.
        model->programChanged();
        setPoint (0, 3, 1000, 0.5f, 1);
        setPoint (1, 3, 1000, 0.5f, 1);

        now = c.commandTime;
        model->handleAction (ActionId::invertY);
        sink.calls.clear();

        now = c.commandTime + c.elapsed;
        model->pointIntParameterChanged (xIndex (c.wave, 3), 2000);
        model->pointFloatParameterChanged (yIndex (c.wave, 3), 0.9f);
        model->pointIntParameterChanged (typeIndex (c.wave, 3), 2);

        const auto& block = table->waves[c.wave];

        if (c.stored)
        {
            EXPECT_EQ (block.x[3], 2000) << c.commandTime << " + " << c.elapsed << " wave " << c.wave;
            EXPECT_EQ (block.y[3], 0.9f);
            EXPECT_EQ (block.type[3], 2);
            EXPECT_TRUE (sink.calls.empty());
        }
        else
        {
            // The command's values stand and go out again.
            EXPECT_EQ (block.x[3], 1000) << c.commandTime << " + " << c.elapsed;
            EXPECT_EQ (block.y[3], 0.5f); // inverted, 0.5 stays 0.5
            EXPECT_EQ (block.type[3], 1);
            const auto gestures = sink.gestures();
            ASSERT_EQ (gestures.size(), 3u);
            EXPECT_EQ (gestures[0].index, xIndex (0, 3));
            EXPECT_EQ (gestures[0].value, 1000.0f / 8192.0f);
            EXPECT_EQ (gestures[1].value, 0.5f);
            EXPECT_EQ (gestures[2].value, 0.25f);
        }
    }
}

TEST_F (WaveParameterIntakeTest, ValuesThatMatchTheTableChangeNothing)
{
    setPoint (0, 0, 500, 0.25f, 2);
    model->pointIntParameterChanged (xIndex (0, 0), 500);
    model->pointFloatParameterChanged (yIndex (0, 0), 0.25f);
    model->pointIntParameterChanged (typeIndex (0, 0), 2);
    EXPECT_EQ (repaints, 0);

    // Outside the window a change is stored, and drawn when it is visible.
    model->pointIntParameterChanged (xIndex (0, 0), 9000);
    EXPECT_EQ (table->waves[0].x[0], 8191) << "x is kept within the period";
    EXPECT_EQ (repaints, 1);
    model->pointFloatParameterChanged (yIndex (3, 0), 0.75f);
    EXPECT_EQ (table->waves[3].y[0], 0.75f);
    EXPECT_EQ (repaints, 1) << "wave 3 is not shown";
}

TEST_F (WaveParameterIntakeTest, ACounterNearZeroWithoutAnyCommandGuardsNothing)
{
    // Before any command there is no window, whatever the counter reads.
    for (juce::uint32 t : { 0u, 50u, 199u })
    {
        now = t;
        model->pointIntParameterChanged (xIndex (0, 0), (int) t + 1);
        EXPECT_EQ (table->waves[0].x[0], (int) t + 1);
    }

    EXPECT_TRUE (sink.calls.empty());
}

TEST_F (WaveParameterIntakeTest, AProgramLoadedInsideTheWindowKeepsItsPoints)
{
    model->handleAction (ActionId::shapeSine);
    sink.calls.clear();

    // The processor's program-change marker comes first, then its values.
    now += 20;
    model->programChanged();
    model->pointIntParameterChanged (xIndex (0, 1), 3000);
    model->pointFloatParameterChanged (yIndex (0, 1), 0.1f);
    model->pointIntParameterChanged (typeIndex (0, 1), 3);

    EXPECT_EQ (table->waves[0].x[1], 3000);
    EXPECT_EQ (table->waves[0].y[1], 0.1f);
    EXPECT_EQ (table->waves[0].type[1], 3);
    EXPECT_TRUE (sink.calls.empty()) << "nothing of the old program is sent back";
    EXPECT_TRUE (table->undoStack[0].empty());

    model->handleAction (ActionId::undo);
    EXPECT_EQ (table->waves[0].x[1], 3000) << "undo cannot bring back the old program";
}
