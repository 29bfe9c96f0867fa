/*
 * Tests the wave processor inside a test host: how the point parameters are registered, which wave
 * a change marks, how rebuilds reach the tables and the display, and whether the display buffers
 * stay put. WaveHostProcessor::pointIndex maps a wave, point and field to the parameter index, and
 * the tests check that pointPort and the point table agree with it. runBlocks and settle drive the
 * rebuild steps, and a RecordingResponder logs waveRebuilt actions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/ports/AllPorts.h"
#include "support/RecordingResponder.h"
#include "support/ReferenceWave.h"
#include "support/WaveHostProcessor.h"

using namespace zb;

namespace
{

using test::WaveHostProcessor;

// Wave and point are 1-based here and the field is 0 to 2, as the full sweep below shows by
// comparing against pointPort (w - 1, p - 1, f).
int productIndex (int w, int p, int f)
{
    return WaveHostProcessor::pointIndex (w, p, f);
}

// Compares bit for bit, with the vector's size setting the length, so the test needs exact
// equality, not closeness.
bool sameBits (const float* a, const std::vector<float>& b)
{
    return std::memcmp (a, b.data(), sizeof (float) * b.size()) == 0;
}

} // namespace

TEST (WaveProcessor, RegistersThePointParametersInTheirFixedOrderAndNames)
{
    WaveHostProcessor processor;
    // 24 other parameters, then 10 waves × 40 points × 3 fields = 1200 point parameters.
    ASSERT_EQ (processor.getParameterCount(), 1224);

    struct Corner { int index; const char* name; int wave; int slot; int field; };
    // The corners cover the first index, the end of wave 1's first half, the start of wave 2, the
    // end of the first half, the start of the second half, and the last index.
    const Corner corners[] = {
        { 24, "Wave1.1 X", 0, 0, 0 },
        { 25, "Wave1.1 Y", 0, 0, 1 },
        { 26, "Wave1.1 Type", 0, 0, 2 },
        { 83, "Wave1.20 Type", 0, 19, 2 },
        { 84, "Wave2.1 X", 1, 0, 0 },
        { 623, "Wave10.20 Type", 9, 19, 2 },
        { 624, "Wave1.21 X", 0, 20, 0 },
        { 1223, "Wave10.40 Type", 9, 39, 2 },
    };

    for (const auto& c : corners)
    {
        SCOPED_TRACE (c.name);
        const auto* port = processor.portAt (c.index);
        ASSERT_NE (port, nullptr);
        EXPECT_EQ (port->name, juce::String (c.name));
        EXPECT_EQ (port, processor.waves->pointPort (c.wave, c.slot, c.field));
    }

    const char* fields[] = { "X", "Y", "Type" };
    const auto* table = processor.waves->wavePoints();
    ASSERT_NE (table, nullptr);

    // Every point parameter is checked for its port, its name, the point kind, its own index, its
    // 0-based wave, and the table's matching entries.
    for (int w = 1; w <= 10; ++w)
    {
        for (int p = 1; p <= 40; ++p)
        {
            for (int f = 0; f < 3; ++f)
            {
                const int index = productIndex (w, p, f);
                const auto* port = processor.portAt (index);
                ASSERT_EQ (port, processor.waves->pointPort (w - 1, p - 1, f)) << index;
                ASSERT_EQ (port->name, "Wave" + juce::String (w) + "." + juce::String (p) + " " + fields[f]);
                ASSERT_EQ (port->kind, AudioProcessorBase::wavePointKind);
                ASSERT_EQ (port->parameterIndex, index);
                ASSERT_EQ (port->waveIndex, w - 1);
            }

            ASSERT_EQ (table->xParameter[w - 1][p - 1], productIndex (w, p, 0));
            ASSERT_EQ (table->yParameter[w - 1][p - 1], productIndex (w, p, 1));
            ASSERT_EQ (table->typeParameter[w - 1][p - 1], productIndex (w, p, 2));
        }
    }

    // A wave, slot or field one past its range returns null.
    EXPECT_EQ (processor.waves->pointPort (10, 0, 0), nullptr);
    EXPECT_EQ (processor.waves->pointPort (0, 40, 0), nullptr);
    EXPECT_EQ (processor.waves->pointPort (0, 0, 3), nullptr);
}

TEST (WaveProcessor, SettingOnePointMarksOnlyItsWave)
{
    WaveHostProcessor processor;
    // Settling first clears any work left from construction, so the marks below come only from
    // this test.
    processor.settle();

    for (int w = 0; w < WaveProcessor::numWaves; ++w)
        ASSERT_FALSE (processor.waves->waveAt (w)->hasPendingStep()) << "wave " << w;

    // Wave 3's point 7 Y sets the dirty flag on wave index 2 alone.
    processor.setParameterValue (productIndex (3, 7, 1), 0.3f, false);

    for (int w = 0; w < WaveProcessor::numWaves; ++w)
        EXPECT_EQ (processor.waves->waveAt (w)->isDirty(), w == 2) << "wave " << w;

    // Looking up a point parameter's wave also leaves that wave dirty, as the next expectation
    // requires.
    EXPECT_EQ (processor.waves->waveForParameter (productIndex (7, 33, 2)), processor.waves->waveAt (6));
    EXPECT_TRUE (processor.waves->waveAt (6)->isDirty());

    // Not a point parameter: no wave, nothing marked.
    EXPECT_EQ (processor.waves->waveForParameter (3), nullptr);
    EXPECT_EQ (processor.waves->waveForParameter (5000), nullptr);
    EXPECT_FALSE (processor.waves->waveAt (0)->isDirty());
}

TEST (WaveProcessor, AChangedPointReachesTheUsedWavesTablesWithinTwoBlocks)
{
    WaveHostProcessor processor;
    processor.waves->setPriorityWave (2);
    processor.settle();

    test::DeliveryLog log;
    test::RecordingResponder responder ("editor", log);
    processor.dispatcher->subscribe (&responder, EventType::action, ActionId::waveRebuilt);

    // A change to every wave (a program load), then one more to the used wave.
    for (int w = 1; w <= 10; ++w)
    {
        processor.setParameterValue (productIndex (w, 1, 2), 1.0f / 3.0f, false);   // type 1
        processor.setParameterValue (productIndex (w, 2, 0), 0.5f, false);
        processor.setParameterValue (productIndex (w, 2, 1), 1.0f, false);
        processor.setParameterValue (productIndex (w, 2, 2), 1.0f, false);          // type 3
    }

    // The reference result is built from wave 2's own unit after the changes.
    WaveUnit& unit = processor.ports->waveUnits[2];
    int x[test::ReferenceWave::maxControlPoints];
    float y[test::ReferenceWave::maxControlPoints];
    const int count = test::ReferenceWave::buildControlPoints (unit, true, x, y);
    std::vector<float> shape (WaveUnit::shapeSize), levels (WaveUnit::levelsSize), tables (WaveUnit::tablesSize);
    test::ReferenceWave::renderShape (x, y, count, shape.data(), WaveUnit::shapeSize);
    test::ReferenceWave::buildLevels (shape.data(), levels.data());
    test::ReferenceWave::buildTables (levels.data(), tables.data());

    processor.runBlocks (1);
    EXPECT_TRUE (sameBits (unit.shape.channelData[0], shape));
    // The first block writes the shape only, and no waveRebuilt is sent yet.
    EXPECT_TRUE (log.empty());

    processor.runBlocks (1);
    EXPECT_TRUE (sameBits (unit.tables.channelData[0], tables));
    // The second block writes the tables and brings the wave's single event.
    EXPECT_EQ (log.size(), 1u);

    for (int i = 0; i < Wave::displayLength; ++i)
        ASSERT_EQ (processor.waves->displaySamples (2)[i], levels[(size_t) i]);

    // The other nine follow, each with its one event.
    processor.settle();
    // Settling serves the other nine waves, one event each: 10 in all.
    EXPECT_EQ (log.size(), 10u);
}

TEST (WaveProcessor, DisplayCopiesAreTheWavesOwnForTheProcessorsLife)
{
    WaveHostProcessor processor;
    float* before[WaveProcessor::numWaves];

    for (int w = 0; w < WaveProcessor::numWaves; ++w)
    {
        before[w] = processor.waves->displaySamples (w);
        EXPECT_EQ (before[w], processor.waves->waveAt (w)->displaySamples());
        // Every display holds 8192 samples.
        EXPECT_EQ (processor.waves->displaySize (w), 8192);
    }

    processor.setParameterValue (productIndex (5, 1, 2), 1.0f, false);
    processor.settle();

    // A rebuild leaves every display pointer unchanged.
    for (int w = 0; w < WaveProcessor::numWaves; ++w)
        EXPECT_EQ (processor.waves->displaySamples (w), before[w]);

    EXPECT_EQ (processor.waves->waveAt (10), nullptr);
    // Wave 10 and display -1 are out of range and return null.
    EXPECT_EQ (processor.waves->displaySamples (-1), nullptr);
}
