/*
 * Drives MIDI learn end to end through a TestProcessor. The fixture posts the editor's learn,
 * learn-off and removal events to the processor's dispatcher and runs audio blocks carrying
 * control changes. It then reads the learn map, the parameter values and the learned, removed and
 * existing-mapping events the processor posts back. A learnControl event arms a target, the next
 * control change binds to it, and while it stays armed each new controller takes it over after the
 * old mapping is reported removed. Editor removals are applied at the next block, so tests run a
 * block before checking.
 */
#include <gtest/gtest.h>

#include "engine/events/ActionEvent.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/ports/StepRule.h"
#include "support/EventRecorder.h"
#include "support/TestProcessor.h"

using namespace zb;
using namespace zb::test;

namespace
{

// A stepped parameter with 7 steps, so a learned controller value lands on one of 7 step values.
constexpr int mix = TestProcessor::mixIndex;                  // continuous
constexpr int speedType = 4;                                  // 7 steps

// The editor's side of the protocol, as its dispatcher forwards it.
class MidiLearnTest : public ::testing::Test
{
protected:
    MidiLearnTest()
    {
        // Records every learned, removed and existing-mapping event the processor posts, so each
        // test can compare the full sequence with take().
        for (const int id : { MidiLearnId::learned, MidiLearnId::mappingRemoved, MidiLearnId::existingMapping })
            recorder.listen (*processor.dispatcher, EventType::midiLearn, id);
    }

    void learn (int parameter)
    {
        // Arms learning for the given parameter with controller and value left at -1; the learned
        // events show the processor filling them in from the next control change.
        processor.dispatcher->post (MidiLearnEvent (MidiLearnId::learnControl, nullptr, -1, -1, parameter, false), true);
    }

    void learnOff()
    {
        processor.dispatcher->post (ActionEvent (ActionId::midiLearnOff), true);
    }

    void removeMapping (int controller, int parameter)
    {
        // Names both sides of the mapping; a pair that does not match the current map is ignored,
        // as a test below shows.
        processor.dispatcher->post (MidiLearnEvent (MidiLearnId::mappingRemoved, nullptr, controller, -1, parameter, false), true);
    }

    void move (std::initializer_list<std::pair<int, int>> controllers, int position = 0)
    {
        juce::MidiBuffer midi;

        // Puts controller c on MIDI channel 1 + c % 16, so the tests also cross channels; every
        // event sits at the same sample position.
        for (const auto& [controller, value] : controllers)
            midi.addEvent (juce::MidiMessage::controllerEvent (1 + controller % 16, controller, value), position);

        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        processor.processBlock (buffer, midi);
    }

    // Both lookups return -1 when there is no mapping; the first test checks this for all 128
    // controllers.
    int parameterFor (int controller) const { return processor.getMidiLearnMap().parameterFor (controller); }
    int controllerFor (int parameter) const { return processor.getMidiLearnMap().controllerFor (parameter); }

    TestProcessor processor;
    EventRecorder recorder;
};

using Events = std::vector<RecordedEvent>;

} // namespace

TEST_F (MidiLearnTest, WithoutLearningControllersChangeNothing)
{
    processor.setParameterValue (mix, 0.5f, false);
    // Controllers 7, 10 and 123 (the MIDI all-notes-off controller) all arrive with nothing
    // learned.
    move ({ { 7, 127 }, { 10, 0 }, { 123, 0 } });

    EXPECT_EQ (processor.getParameterValue (mix), 0.5f);
    EXPECT_TRUE (recorder.take().empty());

    for (int c = 0; c < 128; ++c)
        ASSERT_EQ (parameterFor (c), -1);
}

TEST_F (MidiLearnTest, TheLearnSequences)
{
    processor.setParameterValue (mix, 0.5f, false);

    // Learning parameter 16 with controller 7 at 127.
    learn (mix);
    move ({ { 7, 127 } });
    // 127 maps to 1.0 because the controller value is divided by 127.
    EXPECT_EQ (processor.getParameterValue (mix), 1.0f);
    EXPECT_EQ (parameterFor (7), mix);
    EXPECT_EQ (controllerFor (mix), 7);
    EXPECT_EQ (recorder.take(), (Events { learnEvent (MidiLearnId::learned, 7, 127, mix) }));

    // Again with controller 10: 7 lets go first. 64 / 127 in single precision.
    move ({ { 10, 64 } });
    // Still armed, so controller 10 takes mix: the old mapping from 7 is reported removed before
    // the new one is reported learned.
    EXPECT_EQ (recorder.take(), (Events { learnEvent (MidiLearnId::mappingRemoved, 7, -1, mix),
                                          learnEvent (MidiLearnId::learned, 10, 64, mix) }));
    EXPECT_EQ (parameterFor (7), -1);
    EXPECT_EQ (parameterFor (10), mix);
    // 64 / 127 = 0.503937..., and the exact float equality below shows the same division.
    EXPECT_FLOAT_EQ (processor.getParameterValue (mix), 0.503937f);
    EXPECT_EQ (processor.getParameterValue (mix), 64.0f / 127.0f);

    // While 16 is the target, its own controller just sets it.
    move ({ { 10, 32 } });
    // The controller already mapped to the target moves it without any learned or removed event.
    EXPECT_TRUE (recorder.take().empty());
    EXPECT_EQ (processor.getParameterValue (mix), 32.0f / 127.0f);

    // Learning parameter 4 with controller 10, which is mapped to 16: 16 is left without one.
    learn (speedType);
    // 64 / 127 × 7 is about 3.53, which falls in step 3, so speedType is later stored as valueOf
    // (3, 7).
    move ({ { 10, 64 } });
    EXPECT_EQ (recorder.take(), (Events { learnEvent (MidiLearnId::mappingRemoved, 10, -1, mix),
                                          learnEvent (MidiLearnId::learned, 10, 64, speedType) }));
    EXPECT_EQ (parameterFor (10), speedType);
    EXPECT_EQ (controllerFor (mix), -1);

    // A stepped parameter takes the step the value falls in.
    EXPECT_EQ (processor.getParameterValue (speedType), StepRule::valueOf (3, 7));

    // A fresh parameter and a fresh controller: no 138, nothing else changes.
    learn (TestProcessor::speedIndex);
    move ({ { 20, 127 } });
    EXPECT_EQ (recorder.take(), (Events { learnEvent (MidiLearnId::learned, 20, 127, TestProcessor::speedIndex) }));
    EXPECT_EQ (parameterFor (10), speedType);
    EXPECT_EQ (parameterFor (20), TestProcessor::speedIndex);

    // Learning off: a mapped controller still works, an unmapped one does nothing.
    learnOff();
    move ({ { 10, 0 }, { 30, 127 } });
    // Controller 10 at 0 moves speedType to step 0, whose value is 0.0.
    EXPECT_EQ (processor.getParameterValue (speedType), 0.0f);
    EXPECT_EQ (parameterFor (30), -1);
    EXPECT_TRUE (recorder.take().empty());
}

TEST_F (MidiLearnTest, AMappingLearnedInTheSameBlockSurvivesTheProcessorsOwnRemovals)
{
    learn (mix);
    move ({ { 7, 100 } });

    // One block: 10 takes 16 from 7, then 7 takes it back from 10.
    move ({ { 10, 20 }, { 7, 30 } });
    EXPECT_EQ (recorder.take(), (Events { learnEvent (MidiLearnId::learned, 7, 100, mix),
                                          learnEvent (MidiLearnId::mappingRemoved, 7, -1, mix),
                                          learnEvent (MidiLearnId::learned, 10, 20, mix),
                                          learnEvent (MidiLearnId::mappingRemoved, 10, -1, mix),
                                          learnEvent (MidiLearnId::learned, 7, 30, mix) }));

    // Two empty blocks let any removal queued during the busy block be applied; the mapping from
    // 7, learned last, must still stand.
    move ({});
    move ({});
    EXPECT_EQ (parameterFor (7), mix);
    EXPECT_EQ (parameterFor (10), -1);
    EXPECT_EQ (controllerFor (mix), 7);
}

TEST_F (MidiLearnTest, TheEditorsRemovalTakesEffectAtTheNextBlock)
{
    learn (mix);
    move ({ { 7, 100 } });
    learnOff();

    // A removal naming a mapping that no longer holds changes nothing.
    removeMapping (7, speedType);
    removeMapping (8, mix);
    // Neither removal names an existing mapping (7 maps to mix, not speedType, and 8 maps to
    // nothing), so this block leaves 7 mapped.
    move ({});
    EXPECT_EQ (parameterFor (7), mix);

    removeMapping (7, mix);
    // The removal is applied inside the next block, which is why an empty block runs before the
    // check.
    move ({});
    EXPECT_EQ (parameterFor (7), -1);
    EXPECT_EQ (controllerFor (mix), -1);

    processor.setParameterValue (mix, 0.5f, false);
    move ({ { 7, 127 } });
    // Once removed, controller 7 no longer reaches mix, which keeps 0.5.
    EXPECT_EQ (processor.getParameterValue (mix), 0.5f);
}

TEST_F (MidiLearnTest, AControllerLateInTheBlockActsFromItsStart)
{
    learn (mix);
    move ({ { 7, 0 } });
    learnOff();
    ASSERT_EQ (processor.getParameterValue (mix), 0.0f);

    // The control change sits at sample 300, yet the value seen at block start is already 1.0, so
    // it acts from the start of the block.
    move ({ { 7, 127 } }, 300);
    EXPECT_EQ (processor.mixAtBlockStart.load(), 1.0f);
}

TEST_F (MidiLearnTest, OnlyControlChangesMoveOrLearnAndTheirChannelDoesNotMatter)
{
    processor.setParameterValue (mix, 0.5f, false);
    learn (mix);

    // Every other kind of message whose bytes would read as controller 7 at
    // 127; 0xF2 and a system exclusive message share the status bits of 0xB0.
    const juce::uint8 sysex[] = { 7, 127 };
    const juce::MidiMessage others[] = {
        juce::MidiMessage::noteOn (1, 7, (juce::uint8) 127),
        juce::MidiMessage::noteOff (1, 7, (juce::uint8) 127),
        juce::MidiMessage::aftertouchChange (1, 7, 127),
        juce::MidiMessage::pitchWheel (1, (127 << 7) | 7),
        juce::MidiMessage::programChange (1, 7),
        juce::MidiMessage::channelPressureChange (1, 7),
        juce::MidiMessage (0xf2, 7, 127),
        juce::MidiMessage::createSysExMessage (sysex, 2),
    };

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    for (const auto& message : others)
    {
        midi.clear();
        midi.addEvent (message, 0);
        // Each message goes in its own block while learning is armed; none may be learned or move
        // mix.
        processor.processBlock (buffer, midi);

        EXPECT_EQ (parameterFor (7), -1) << message.getDescription();
        EXPECT_EQ (processor.getParameterValue (mix), 0.5f) << message.getDescription();
    }

    EXPECT_TRUE (recorder.take().empty());

    // Learned on channel 16, the controller moves its parameter from channel 1.
    midi.clear();
    // Learned from channel 16 and then moved from channel 1: the mapping matches controller 7 on
    // any channel.
    midi.addEvent (juce::MidiMessage::controllerEvent (16, 7, 127), 0);
    processor.processBlock (buffer, midi);
    learnOff();

    midi.clear();
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 0), 0);
    processor.processBlock (buffer, midi);

    EXPECT_EQ (parameterFor (7), mix);
    EXPECT_EQ (processor.getParameterValue (mix), 0.0f);
}

TEST_F (MidiLearnTest, ALearnTargetOutsideTheRegistryLearnsNothing)
{
    // 100000 is outside the registry, so the request is dropped and no target stays armed.
    learn (100000);
    move ({ { 7, 127 } });

    EXPECT_EQ (parameterFor (7), -1);
    EXPECT_EQ (processor.getMidiLearnMap().learnTarget(), -1);
    EXPECT_TRUE (recorder.take().empty());
}

TEST_F (MidiLearnTest, OpeningTheEditorShowsEveryMappingInParameterOrder)
{
    learn (mix);
    move ({ { 3, 1 } });
    learn (speedType);
    move ({ { 90, 1 } });
    learnOff();
    move ({});
    // Discards the events from the learning above, so only primeEditor's events are compared.
    recorder.take();

    processor.primeEditor();

    // speedType (4) is reported before mix, and an existing mapping carries -1 as its value.
    EXPECT_EQ (recorder.take(), (Events { learnEvent (MidiLearnId::existingMapping, 90, -1, speedType),
                                          learnEvent (MidiLearnId::existingMapping, 3, -1, mix) }));
}

namespace
{

// Records each parameter change the processor reports to its listeners, in the order received.
class ParameterListener : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> changes;
};

} // namespace

TEST_F (MidiLearnTest, TheHostHearsOfControllerChangesOnTheMessageThread)
{
    ParameterListener listener;
    processor.addListener (&listener);

    learn (mix);
    move ({ { 7, 127 } });
    move ({ { 7, 0 } });
    // Controller moves during processBlock do not reach listeners directly; nothing arrives until
    // deliverHostNotifications runs.
    EXPECT_TRUE (listener.changes.empty());

    processor.deliverHostNotifications();

    const std::vector<std::pair<int, float>> expected = { { mix, 1.0f }, { mix, 0.0f } };
    // Both changes arrive in order, with the controller values scaled to 1.0 and 0.0.
    EXPECT_EQ (listener.changes, expected);

    processor.removeListener (&listener);
}
