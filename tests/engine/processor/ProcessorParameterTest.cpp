/*
 * Tests how TestProcessor stores, clamps and steps parameter values, and whom it tells of a
 * change. Changes can reach the hooks the processor records (continuousChanges,
 * midiPorts().stepChanges, the wave point counters, customChanges) and the TestSink that stands in
 * for the editor. Most tests use a fixture that keeps a sink attached for its whole life. The
 * edited-event tests record parametersEdited actions from the dispatcher. Further tests cover
 * ParameterText::format rounding, the host parameter objects that forward to the registry, prepare
 * and release events, and the bus layouts accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/events/ActionEvent.h"
#include "engine/processor/HostParameter.h"
#include "engine/processor/ParameterText.h"
#include "support/EventRecorder.h"
#include "support/TestProcessor.h"
#include "support/TestSink.h"

using namespace zb;
using namespace zb::test;

namespace
{

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// One row of the clamping table: the index written to, the value written, and the exact value
// expected back.
struct ValueCase
{
    int index;
    float value;
    float readBack;
};

class ProcessorParameterTest : public ::testing::Test
{
protected:
    // Every fixture test starts with the sink attached, so the editor counts as open. The
    // destructor body runs before the members are destroyed, so the sink is detached while it
    // still exists.
    ProcessorParameterTest() { processor.setParameterSink (&sink); }
    ~ProcessorParameterTest() override { processor.setParameterSink (nullptr); }

    TestProcessor processor;
    TestSink sink;
};

} // namespace

TEST_F (ProcessorParameterTest, ValuesAreClampedAndSteppedValuesFollowTheStepRule)
{
    const ValueCase cases[] = {
        // A continuous parameter keeps the value, clamped to 0..1.
        { TestProcessor::speedIndex, 1.7f, 1.0f },
        { TestProcessor::speedIndex, -0.2f, 0.0f },
        { TestProcessor::speedIndex, 0.3f, 0.3f },
        // Infinities clamp like any value out of range; NaN becomes 0.
        { TestProcessor::speedIndex, 1.0e9f, 1.0f },
        { TestProcessor::speedIndex, inf, 1.0f },
        { TestProcessor::speedIndex, -inf, 0.0f },
        { TestProcessor::speedIndex, notANumber, 0.0f },
        // "Used Wave", 10 steps: the last step reads exactly 1.0; the tolerance
        // of 0.00001 lifts 0.09999 into step 1, but not 0.0999.
        { TestProcessor::usedWaveIndex, 0.95f, 1.0f },
        { TestProcessor::usedWaveIndex, 0.5f, 0.5f },
        { TestProcessor::usedWaveIndex, 0.09999f, 0.1f },
        { TestProcessor::usedWaveIndex, 0.0999f, 0.0f },
        { TestProcessor::usedWaveIndex, 1.7f, 1.0f },
        { TestProcessor::usedWaveIndex, 0.35f, 0.3f },
        { TestProcessor::usedWaveIndex, notANumber, 0.0f },
        { TestProcessor::usedWaveIndex, inf, 1.0f },
        { TestProcessor::usedWaveIndex, -inf, 0.0f },
        // A reserved parameter stores what it is given.
        { TestProcessor::reservedIndex, 0.25f, 0.25f },
        { TestProcessor::reservedIndex, inf, 1.0f },
        { TestProcessor::reservedIndex, -inf, 0.0f },
    };

    for (const auto& c : cases)
    {
        // Start from another value so the change test lets the case through.
        processor.setParameterValue (c.index, c.readBack == 0.5f ? 0.0f : 0.5f, false);
        processor.setParameterValue (c.index, c.value, false);
        // The comparison is exact, so a stepped value must land on the step's float. For example,
        // 0.35 falls into step 3 and reads back 0.3f.
        EXPECT_EQ (processor.getParameterValue (c.index), c.readBack) << "index " << c.index << " value " << c.value;
    }
}

TEST_F (ProcessorParameterTest, ASteppedPortHoldsItsStepValueWithoutItsOffset)
{
    auto* port = processor.portAt (TestProcessor::usedWaveIndex);
    // The offset is set directly on the port, bypassing the processor.
    port->offset = 0.25f;

    processor.setParameterValue (TestProcessor::usedWaveIndex, 0.52f, false);
    // 0.52 falls into step 5. first() gives the bare 0.5, without the 0.25 offset.
    EXPECT_EQ (port->first(), 0.5f);

    auto* speed = processor.portAt (TestProcessor::speedIndex);
    speed->offset = 0.25f;
    processor.setParameterValue (TestProcessor::speedIndex, 0.5f, false);
    EXPECT_EQ (speed->getValue(), 0.5f);
    // A continuous port adds its offset in first(): 0.5 + 0.25 = 0.75, while getValue keeps the
    // 0.5 that was set.
    EXPECT_EQ (speed->first(), 0.75f);
}

TEST_F (ProcessorParameterTest, AValueInTheSameStepNotifiesNobody)
{
    processor.setParameterValue (TestProcessor::usedWaveIndex, 0.45f, false);
    // Drops the notices from the first set, so only the second set is judged.
    processor.midiPorts().stepChanges.clear();
    sink.items.clear();

    // 0.41 falls into step 4, the same step as 0.45, so nothing counts as changed.
    processor.setParameterValue (TestProcessor::usedWaveIndex, 0.41f, false);

    EXPECT_EQ (processor.midiPorts().stepChanges.count(), 0);
    EXPECT_EQ (sink.items.count(), 0);
    // The value read back is step 4's value, not the 0.41 that was written.
    EXPECT_EQ (processor.getParameterValue (TestProcessor::usedWaveIndex), 0.4f);

    // 0.51 falls into step 5, so one step change goes to the MIDI ports and one integer item goes
    // to the sink.
    processor.setParameterValue (TestProcessor::usedWaveIndex, 0.51f, false);
    const auto changes = processor.midiPorts().stepChanges.entries();
    ASSERT_EQ (changes.size(), 1u);
    EXPECT_EQ (changes[0].index, TestProcessor::usedWaveIndex);
    EXPECT_EQ (changes[0].step, 5);

    const auto items = sink.items.entries();
    ASSERT_EQ (items.size(), 1u);
    EXPECT_TRUE (items[0].isInt);
    EXPECT_EQ (items[0].index, TestProcessor::usedWaveIndex);
    EXPECT_EQ (items[0].step, 5);
}

TEST_F (ProcessorParameterTest, AnUnchangedContinuousValueNotifiesOnlyWhenForced)
{
    // Sets a first value so that the repeat below is truly unchanged.
    processor.setParameterValue (TestProcessor::mixIndex, 0.3f, false);
    processor.continuousChanges.clear();
    sink.items.clear();

    processor.setParameterValue (TestProcessor::mixIndex, 0.3f, false);
    EXPECT_EQ (processor.continuousChanges.count(), 0);
    EXPECT_EQ (sink.items.count(), 0);

    // Forcing sends the same value to the continuous hook and to the sink, once each.
    processor.setParameterValue (TestProcessor::mixIndex, 0.3f, true);
    const auto changes = processor.continuousChanges.entries();
    ASSERT_EQ (changes.size(), 1u);
    EXPECT_EQ (changes[0].index, TestProcessor::mixIndex);
    EXPECT_EQ (changes[0].value, 0.3f);

    const auto items = sink.items.entries();
    ASSERT_EQ (items.size(), 1u);
    EXPECT_FALSE (items[0].isInt);
    EXPECT_EQ (items[0].value, 0.3f);
}

TEST_F (ProcessorParameterTest, AWavePointChangeTellsTheWaveProcessorAndTheEditor)
{
    const int yIndex = TestProcessor::firstPointIndex + 1;   // wave 1, point 1, Y: continuous
    // Resets the wave counter and the continuous record, so the single change below is all they
    // can show.
    processor.wave().pointChanges = 0;
    processor.continuousChanges.clear();

    processor.setParameterValue (yIndex, 0.125f, false);

    EXPECT_EQ (processor.wave().pointChanges.load(), 1);
    EXPECT_EQ (processor.wave().lastPointParameter.load(), yIndex);
    // The value lands in wave 0's first point, whose Y field holds it.
    EXPECT_EQ (processor.ports->waveUnits[0].points[0].y.first(), 0.125f);
    // A point value goes to the wave processor instead of the continuous hook.
    EXPECT_EQ (processor.continuousChanges.count(), 0);

    const auto items = sink.items.entries();
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].index, yIndex);
    EXPECT_EQ (items[0].value, 0.125f);
}

TEST_F (ProcessorParameterTest, ACustomParameterReachesOnlyItsHook)
{
    processor.setParameterValue (TestProcessor::customIndex, 0.75f, false);
    processor.setParameterValue (TestProcessor::customIndex, 0.75f, true);

    const auto changes = processor.customChanges.entries();
    // Both calls reach the custom hook, the second with force set; the sink hears of neither.
    ASSERT_EQ (changes.size(), 2u);
    EXPECT_EQ (changes[0].value, 0.75f);
    EXPECT_FALSE (changes[0].force);
    EXPECT_TRUE (changes[1].force);
    EXPECT_EQ (sink.items.count(), 0);
    EXPECT_EQ (processor.customPort.first(), 0.75f);
}

TEST_F (ProcessorParameterTest, IndicesOutsideTheRegistryAreIgnored)
{
    // One below the range, one past the last index, and one far beyond.
    for (const int index : { -1, processor.getParameterCount(), 100000 })
    {
        processor.setParameterValue (index, 0.5f, true);
        EXPECT_EQ (processor.portAt (index), nullptr);
        // An index outside the registry reads as 0.
        EXPECT_EQ (processor.getParameterValue (index), 0.0f);
    }

    EXPECT_EQ (sink.items.count(), 0);
}

TEST (ProcessorEditedEvent, TheFirstEditPostsOnceAndReservedParametersNeverDo)
{
    TestProcessor::Options options;
    // Skipping the first program load means the processor starts unedited; the next test shows
    // that construction otherwise counts as an edit.
    options.loadFirstProgram = false;
    TestProcessor processor (options);
    TestSink sink;
    processor.setParameterSink (&sink);

    EventRecorder recorder;
    recorder.listen (*processor.dispatcher, EventType::action, ActionId::parametersEdited);

    // A reserved parameter marks nothing and reaches no sink, even when forced.
    processor.setParameterValue (TestProcessor::reservedIndex, 0.5f, true);
    EXPECT_FALSE (processor.isEdited());
    EXPECT_EQ (recorder.countOf (EventType::action, ActionId::parametersEdited), 0);
    EXPECT_EQ (sink.items.count(), 0);

    // A custom parameter does not mark the processor edited either.
    processor.setParameterValue (TestProcessor::customIndex, 0.5f, true);
    EXPECT_FALSE (processor.isEdited());

    // Three kinds of change, continuous, stepped and wave point; only the first posts the event.
    processor.setParameterValue (TestProcessor::mixIndex, 0.5f, false);
    processor.setParameterValue (TestProcessor::usedWaveIndex, 0.5f, false);
    processor.setParameterValue (TestProcessor::firstPointIndex, 0.5f, false);

    EXPECT_TRUE (processor.isEdited());
    EXPECT_EQ (recorder.countOf (EventType::action, ActionId::parametersEdited), 1);

    processor.setParameterSink (nullptr);
}

TEST (ProcessorEditedEvent, ConstructionLoadsProgramZeroAndCountsAsTheFirstEdit)
{
    TestProcessor processor;
    EventRecorder recorder;
    recorder.listen (*processor.dispatcher, EventType::action, ActionId::parametersEdited);

    // Already edited by the program 0 load made at construction, so later edits post nothing.
    EXPECT_TRUE (processor.isEdited());

    processor.setParameterValue (TestProcessor::mixIndex, 0.25f, false);
    EXPECT_EQ (recorder.countOf (EventType::action, ActionId::parametersEdited), 0);

    // Program 0 of the built-in bank.
    EXPECT_FLOAT_EQ (processor.getParameterValue (TestProcessor::midiInChannelIndex), 1.0f / 17.0f);
    // These fractions are compared within a few ulps by EXPECT_FLOAT_EQ; the reserved value just
    // below is compared exactly.
    EXPECT_FLOAT_EQ (processor.getParameterValue (TestProcessor::scopeZoomIndex), 5.0f / 13.0f);
    EXPECT_FLOAT_EQ (processor.getParameterValue (TestProcessor::loopLengthIndex), 12.0f / 18.0f);
    EXPECT_EQ (processor.getParameterValue (TestProcessor::reservedIndex), 1.0f);
}

TEST_F (ProcessorParameterTest, DetachedSinkGetsNothingMore)
{
    processor.setParameterSink (nullptr);
    // Whether the editor counts as open follows whether a sink is attached.
    EXPECT_FALSE (processor.isEditorOpen());

    processor.setParameterValue (TestProcessor::mixIndex, 0.125f, false);
    EXPECT_EQ (sink.items.count(), 0);

    processor.setParameterSink (&sink);
    EXPECT_TRUE (processor.isEditorOpen());
    processor.setParameterValue (TestProcessor::mixIndex, 0.25f, false);
    EXPECT_EQ (sink.items.count(), 1);
}

TEST_F (ProcessorParameterTest, PrimingTheEditorQueuesEveryParameterInIndexOrder)
{
    // Queues one item per parameter into the attached sink.
    processor.primeEditor();

    const auto items = sink.items.entries();
    ASSERT_EQ ((int) items.size(), processor.getParameterCount());

    for (int i = 0; i < (int) items.size(); ++i)
    {
        ASSERT_EQ (items[(size_t) i].index, i);
        const auto* port = processor.portAt (i);
        // Stepped ports give integer items carrying their step index; the others carry their float
        // value.
        EXPECT_EQ (items[(size_t) i].isInt, port->steps > 0) << i;

        if (port->steps > 0)
            EXPECT_EQ (items[(size_t) i].step, port->stepIndex()) << i;
        else
            EXPECT_EQ (items[(size_t) i].value, port->getValue()) << i;
    }
}

//==============================================================================
TEST (ParameterText, TwoDecimalsRoundedHalfAwayFromZero)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        { 0.0f, "0.00" },
        { 0.5f, "0.50" },
        { 1.0f, "1.00" },
        { 0.125f, "0.13" },          // exactly half a hundredth: up, where JUCE 7 gives 0.12
        { 0.375f, "0.38" },
        { 1.0f / 17.0f, "0.06" },
        { 5.0f / 13.0f, "0.38" },
        { 0.994f, "0.99" },
        { 0.995f, "1.00" },          // 0.995f is 0.99500000476837158 as a double
        { 0.0049f, "0.00" },
        { 12.345f, "12.35" },        // 12.345f is 12.345000267028809
        { -0.25f, "-0.25" },
    };

    // format is compared as a juce::String. The cases include exact halves, such as 0.125 giving
    // "0.13", and a negative value that keeps its sign.
    for (const auto& c : cases)
        EXPECT_EQ (ParameterText::format (c.value), juce::String (c.text)) << c.value;
}

TEST (HostParameters, OneObjectPerIndexForwardsToTheRegistry)
{
    TestProcessor processor;
    const auto& parameters = processor.getParameters();

    ASSERT_EQ (parameters.size(), processor.getParameterCount());
    // One host parameter object per registry index, 1225 in all.
    EXPECT_EQ (parameters.size(), 1225);

    for (int i = 0; i < parameters.size(); ++i)
        ASSERT_EQ (parameters[i]->getParameterIndex(), i);

    auto* usedWave = parameters[TestProcessor::usedWaveIndex];
    EXPECT_EQ (usedWave->getName (100), "Used Wave");
    // A length of 4 cuts the name to its first four characters.
    EXPECT_EQ (usedWave->getName (4), "Used");
    EXPECT_EQ (usedWave->getNumSteps(), 10);
    EXPECT_TRUE (usedWave->isDiscrete());

    // setValue follows the same step rule as setParameterValue: 0.95 falls into step 9, which
    // reads 1.0.
    usedWave->setValue (0.95f);
    EXPECT_EQ (usedWave->getValue(), 1.0f);
    EXPECT_EQ (usedWave->getCurrentValueAsText(), "1.00");
    // The text is that of the stepped value: 0.57 falls into step 5, shown as "0.50".
    EXPECT_EQ (usedWave->getText (0.57f, 100), "0.50");

    auto* mix = parameters[TestProcessor::mixIndex];
    EXPECT_EQ (mix->getName (100), "Mix");
    EXPECT_FALSE (mix->isDiscrete());
    // A value out of range from the host is clamped to 1.0 before it is stored.
    mix->setValueNotifyingHost (1.7f);
    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), 1.0f);
    EXPECT_EQ (mix->getText (0.125f, 100), "0.13");
    // Parses text back into the same 0..1 value.
    EXPECT_EQ (mix->getValueForText ("0.25"), 0.25f);

    // The text of a value is that of what it reads back once set.
    EXPECT_EQ (mix->getText (std::numeric_limits<float>::infinity(), 100), "1.00");
    EXPECT_EQ (usedWave->getText (std::numeric_limits<float>::infinity(), 100), "1.00");
    EXPECT_EQ (mix->getText (-std::numeric_limits<float>::infinity(), 100), "0.00");
    EXPECT_EQ (mix->getText (std::numeric_limits<float>::quiet_NaN(), 100), "0.00");

    // Program 0's 1/17 (about 0.0588) rounds to "0.06".
    EXPECT_EQ (parameters[TestProcessor::midiInChannelIndex]->getCurrentValueAsText(), "0.06");
    EXPECT_EQ (parameters[TestProcessor::reservedIndex]->getName (100), "X (Reserved)");
    // Program 0's 5/13 (about 0.3846) gives "0.38" through the processor's own text getter.
    EXPECT_EQ (processor.getParameterValueText (TestProcessor::scopeZoomIndex), "0.38");
}

TEST (ProcessorHostInterface, PreparingAndReleasingPostTheirEvents)
{
    TestProcessor processor;
    EventRecorder recorder;
    recorder.listen (*processor.dispatcher, EventType::action, ActionId::preparedToPlay);
    recorder.listen (*processor.dispatcher, EventType::action, ActionId::resourcesReleased);

    processor.prepareToPlay (48000.0, 256);
    // sampleRate is the value the processor's math object holds.
    EXPECT_EQ (processor.math->sampleRate, 48000.0);

    // A rate a host cannot mean keeps the one in use.
    processor.prepareToPlay (std::nan (""), 256);
    processor.prepareToPlay (0.0, 256);
    // Both rejected rates left 48000 in place.
    EXPECT_EQ (processor.math->sampleRate, 48000.0);

    processor.releaseResources();

    const std::vector<RecordedEvent> expected = {
        actionEvent (ActionId::preparedToPlay),
        actionEvent (ActionId::preparedToPlay),
        actionEvent (ActionId::preparedToPlay),
        actionEvent (ActionId::resourcesReleased),
    };
    // Each prepareToPlay posts its event, even when the rate is rejected; the release event comes
    // last.
    EXPECT_EQ (recorder.take(), expected);
}

TEST (ProcessorHostInterface, StereoInAndOutOnly)
{
    TestProcessor processor;
    using Set = juce::AudioChannelSet;

    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getName(), "Tolvane2");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 16);

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (Set::stereo());
    layout.outputBuses.add (Set::stereo());
    // Stereo in and stereo out is accepted.
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout));

    layout.inputBuses.getReference (0) = Set::mono();
    // A mono input is refused, even with stereo out.
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));

    layout.inputBuses.getReference (0) = Set::stereo();
    layout.outputBuses.getReference (0) = Set::create5point1();
    // A 5.1 output is refused, even with stereo in.
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));
}
