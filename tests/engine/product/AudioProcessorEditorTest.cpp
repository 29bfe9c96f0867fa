#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/events/ActionEvent.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/product/AudioProcessor.h"
#include "support/EventRecorder.h"
#include "support/TestEditor.h"

using namespace zb;
using namespace zb::test;

namespace
{
    enum { speedType = 4, mix = 16 };

    juce::AudioProcessorEditor* makeTestEditor (AudioProcessor& processor)
    {
        return new TestEditor (processor);
    }

    // The product processor as a deliverable with an editor builds it.
    class AudioProcessorEditorTest : public testing::Test
    {
    protected:
        AudioProcessorEditorTest()
        {
            recorder.listen (*processor.dispatcher, EventType::midiLearn, MidiLearnId::existingMapping);
            recorder.listen (*processor.dispatcher, EventType::action, ActionId::scopeDataReady);
        }

        // Learns `controller` for `parameter` the way the editor's learn mode does.
        void learn (int parameter, int controller)
        {
            processor.dispatcher->post (MidiLearnEvent (MidiLearnId::learnControl, nullptr, -1, -1, parameter, false), true);
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, 64), 0);
            process (512, midi);
            processor.dispatcher->post (ActionEvent (ActionId::midiLearnOff), true);
        }

        void process (int frames, juce::MidiBuffer& midi)
        {
            juce::AudioBuffer<float> buffer (2, frames);
            buffer.clear();
            processor.processBlock (buffer, midi);
        }

        void process (int frames)
        {
            juce::MidiBuffer none;
            process (frames, none);
        }

        int scopeNotices() const { return recorder.countOf (EventType::action, ActionId::scopeDataReady); }

        AudioProcessor processor { &makeTestEditor };
        EventRecorder recorder;
    };
}

TEST_F (AudioProcessorEditorTest, CreatesItsEditorThroughTheFactoryAndPrimesItInIndexOrder)
{
    EXPECT_TRUE (processor.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* testEditor = dynamic_cast<TestEditor*> (editor.get());
    ASSERT_NE (testEditor, nullptr);
    EXPECT_EQ (editor->getAudioProcessor(), &processor);
    EXPECT_TRUE (processor.isEditorOpen());

    const auto items = testEditor->items.entries();
    ASSERT_EQ ((int) items.size(), 1224);

    for (int i = 0; i < 1224; ++i)
    {
        const auto& item = items[(size_t) i];
        const auto* port = processor.portAt (i);
        ASSERT_EQ (item.index, i);
        ASSERT_EQ (item.isInt, port->steps > 0) << i;

        if (item.isInt)
            EXPECT_EQ (item.step, port->stepIndex()) << i;
        else
            EXPECT_EQ (item.value, port->getValue()) << i;
    }

    // The editor lets go of the processor as it goes.
    editor.reset();
    EXPECT_FALSE (processor.isEditorOpen());
}

TEST_F (AudioProcessorEditorTest, ANewEditorHearsOfEachLearnedControllerInParameterOrder)
{
    learn (mix, 3);
    learn (speedType, 90);
    // Controller 3 moves from "Mix" to "Loop Length".
    learn (0, 3);
    process (64);
    recorder.take();

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    const std::vector<RecordedEvent> expected {
        learnEvent (MidiLearnId::existingMapping, 3, -1, 0),
        learnEvent (MidiLearnId::existingMapping, 90, -1, speedType),
    };
    EXPECT_EQ (recorder.take(), expected);
}

TEST (AudioProcessorWithoutEditor, HasNoneAndCreatesNone)
{
    AudioProcessor withoutFactory;
    EXPECT_FALSE (withoutFactory.hasEditor());
    EXPECT_EQ (withoutFactory.createEditor(), nullptr);

    AudioProcessor failing ([] (AudioProcessor&) -> juce::AudioProcessorEditor* { return nullptr; });
    EXPECT_EQ (failing.createEditor(), nullptr);
    EXPECT_FALSE (failing.isEditorOpen());
}

TEST_F (AudioProcessorEditorTest, TellsAnOpenEditorOncePerHostBlockThatScopeDataIsReady)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    // The view takes each notice before the next block, as it does while
    // its message thread keeps up.
    auto* scope = processor.getScopeProcessor();

    // 1,300 samples split by notes into five pieces: one notice.
    juce::MidiBuffer notes;
    for (int position : { 3, 700, 1100 })
        notes.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), position);

    process (1300, notes);
    EXPECT_EQ (scopeNotices(), 1);

    for (int block = 0; block < 3; ++block)
    {
        scope->scopeNoticeTaken();
        process (32);
    }

    EXPECT_EQ (scopeNotices(), 4);

    // An empty block renders nothing new.
    scope->scopeNoticeTaken();
    process (0);
    EXPECT_EQ (scopeNotices(), 4);
}

// The learn map changes on the audio thread while editors open on the
// message thread: each editor gets a consistent list (ascending parameters,
// each once), and ThreadSanitizer sees every entry cross race-free.
TEST (AudioProcessorEditorConcurrency, EditorsOpenWhileTheAudioThreadLearns)
{
    AudioProcessor processor (&makeTestEditor);
    processor.prepareToPlay (44100.0, 64);
    EventRecorder recorder;
    recorder.listen (*processor.dispatcher, EventType::midiLearn, MidiLearnId::existingMapping);

    std::atomic<bool> done { false };
    size_t mappingsSeen = 0;

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        for (int block = 0; ! done.load(); ++block)
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::controllerEvent (1, block % 128, block % 100), 0);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, (block * 7) % 128, 1), 1);
            buffer.clear();
            processor.processBlock (buffer, midi);
        }
    });

    for (int round = 0; round < 200; ++round)
    {
        // Learn one of a few parameters, so controllers keep moving between them.
        const int target = (round % 4 == 3) ? -1 : (round % 3) * 8;
        processor.dispatcher->post (MidiLearnEvent (MidiLearnId::learnControl, nullptr, -1, -1, target, false), true);

        recorder.take();
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        const auto mappings = recorder.take();

        for (size_t i = 1; i < mappings.size(); ++i)
            ASSERT_LT (mappings[i - 1].parameter, mappings[i].parameter) << round;

        mappingsSeen += mappings.size();

        std::this_thread::yield();
    }

    done = true;
    audio.join();

    // The audio thread really was learning while the editors opened.
    EXPECT_GT (mappingsSeen, 0u);
}
