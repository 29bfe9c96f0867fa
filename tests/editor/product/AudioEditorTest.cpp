/*
 * Tests the product editor against its processor: the show-current-wave command, what a newly
 * opened editor shows before and after its first value delivery, how the wave point table is
 * filled on opening, program switches clearing undo history, and the order in which parameter
 * values and learned controllers reach a new editor. Most tests use ProductEditorFixture and move
 * time forward with deliverValues and drainEvents after each change, before checking. HostListener
 * records what the processor tells the host. AudioEditorOpeningTest instead builds its own
 * processor whose editor factory makes ObservedEditor, so every value its timer hands over is
 * recorded in arrival order.
 */
#include <gtest/gtest.h>

#include "ProductEditorFixture.h"
#include "editor/base/MouseEvents.h"
#include "editor/controls/Button.h"
#include "editor/controls/ButtonControl.h"
#include "editor/controls/HorizontalSwitch.h"
#include "editor/controls/InfoLabel.h"
#include "editor/controls/ParamDisplay.h"
#include "editor/overlays/ImagePanel.h"
#include "editor/wave/WaveComponent.h"
#include "editor/wave/WaveControl.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/wave/WavePointTable.h"
#include "editor/base/RecordingEditor.h"

using namespace zb;
using namespace zb::test;

namespace
{
    using AudioEditorTest = ProductEditorFixture;

    // What the host hears from the plug-in.
    struct HostListener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            changes.push_back ({ index, value });
        }

        // Both gesture callbacks add to one counter, so zero means neither a begin nor an end was
        // sent.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override   { ++gestures; }

        // One (parameter index, normalised value) pair per change the host was told of, in call
        // order.
        std::vector<std::pair<int, float>> changes;
        int gestures = 0;
    };

    ButtonControl& showWaveButton (AudioEditor& editor)
    {
        // The eighth control of the layout, after the seven menus.
        auto* button = dynamic_cast<ButtonControl*> (editor.getBackground()->getChildComponent (8));
        EXPECT_NE (button, nullptr);
        return *button;
    }

    // Sends only a mouseUp at (5, 5) on the button face, with no mouseDown first; the tests expect
    // this release alone to run the button's command.
    void click (ButtonControl& button)
    {
        juce::Component& face = button.getButton();
        button.mouseUp (mouseEventFor (face, { 5.0f, 5.0f }));
    }
}

TEST_F (AudioEditorTest, ShowCurrentWaveShowsTheUsedWaveAndSaysWhichItIs)
{
    // The first delivery makes the editor show the processor's values before the step and listener
    // are set up.
    deliverValues();
    setStep (usedWave, 2);
    ASSERT_EQ (processor.getParameterValue (visibleWave), 0.0f);

    HostListener host;
    processor.addListener (&host);

    click (showWaveButton (*editor));
    drainEvents();

    // Step 2 of the visible wave arrives at the host as the normalised value 0.2.
    EXPECT_FLOAT_EQ (processor.getParameterValue (visibleWave), 0.2f);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, (int) visibleWave);
    EXPECT_FLOAT_EQ (host.changes[0].second, 0.2f);
    // A command sets the value with no begin/end gesture around it, unlike a drag.
    EXPECT_EQ (host.gestures, 0) << "a command, not a gesture";
    // The label counts waves from one, so step 2 reads "Show wave 3.".
    EXPECT_EQ (editor->getInfoLabel()->getText(), "Show wave 3.");

    // The switch and the waveform editor show it once the value comes back.
    deliverValues();
    EXPECT_EQ (editor->getWaveSwitch().getPosition(), 2);
    EXPECT_EQ (editor->getWaveControl().getComponent().getModel().getVisibleWave(), 2);

    // Shown already: set and said all the same.
    editor->postStatus ("Something else.");
    drainEvents();
    editor->postAction (ActionId::showCurrentWave);
    drainEvents();
    // The second command sends a change even though the visible wave is already 2.
    EXPECT_EQ (host.changes.size(), 2u);
    EXPECT_EQ (editor->getInfoLabel()->getText(), "Show wave 3.");

    processor.removeListener (&host);
}

TEST_F (AudioEditorTest, ShowCurrentWaveCoversEveryWave)
{
    // The visible wave is set to the next step, wrapping 9 to 0, so it always differs from the
    // used wave before the command runs.
    for (int wave : { 0, 4, 9 })
    {
        setStep (usedWave, wave);
        setStep (visibleWave, (wave + 1) % 10);
        editor->showCurrentWave();
        drainEvents();
        EXPECT_EQ (processor.portAt (visibleWave)->stepIndex(), wave);
        EXPECT_EQ (editor->getInfoLabel()->getText(), "Show wave " + juce::String (wave + 1) + ".");
    }
}

TEST_F (AudioEditorTest, TheFirstTickShowsTheLoadedProgram)
{
    // Values set before the window opens: the new editor must show them.
    editorHolder.reset();
    processor.setCurrentProgram (5);
    processor.setParameterValue (usedWave, StepRule::valueOf (3, 10), false);
    processor.setParameterValue (speedType, StepRule::valueOf (4, 7), false);
    processor.setParameterValue (mix, 0.53f, false);
    openEditor();

    // Until the first tick the controls show how they were made.
    EXPECT_EQ (menu (usedWave).getText(), "");
    EXPECT_EQ (menu (speedType).getText(), "");

    deliverValues();

    // Step 3 of the used wave reads "Wave 4", again counting from one.
    EXPECT_EQ (menu (usedWave).getText(), "Wave 4");
    EXPECT_EQ (menu (speedType).getText(), "Fixed Retrig.");
    EXPECT_EQ (menu (loopLength).getText(),
               menu (loopLength).getItemText (processor.portAt (loopLength)->stepIndex()));
    EXPECT_EQ (menu (midiIn).getText(), "In From Host");
    EXPECT_EQ (menu (midiInChannel).getText(), menu (midiInChannel).getItemText (processor.portAt (midiInChannel)->stepIndex()));

    auto* mixDisplay = dynamic_cast<ParamDisplay*> (&control (mix));
    ASSERT_NE (mixDisplay, nullptr);
    EXPECT_EQ (mixDisplay->getLabel().getText(), "52%");

    // And the rules for those values.
    EXPECT_TRUE (control (speed).isEnabled());
    EXPECT_FALSE (control (loopLength).isEnabled());
    EXPECT_FALSE (control (midiInChannel).isEnabled());
    // midiInNote is enabled exactly when the octave port is at step 1 or above.
    EXPECT_EQ (control (midiInNote).isEnabled(), processor.portAt (midiInOctave)->stepIndex() >= 1);
}

TEST_F (AudioEditorTest, TheWaveformEditorHasEveryPointBeforeTheFirstTick)
{
    editorHolder.reset();

    // What an earlier window left in the table must not show in this one.
    auto* waves = processor.getWaveProcessor();
    auto* table = waves->wavePoints();

    // Fills every slot with values no port holds, so any slot the opening editor does not rewrite
    // keeps them and fails below.
    for (auto& block : table->waves)
        for (int p = 0; p < WavePointBlock::numSlots; ++p)
        {
            block.x[p] = 1;
            block.y[p] = 0.123f;
            block.type[p] = 3;
        }

    for (int w = 0; w < WavePointTable::numWaves; ++w)
    {
        // Display pointers and lengths are cleared so the checks at the end can only pass if
        // opening sets them from the wave processor.
        table->waveDisplay[w] = nullptr;
        table->waveDisplayLength[w] = 0;
    }

    openEditor();

    for (int w = 0; w < AudioProcessor::numWaves; ++w)
    {
        EXPECT_EQ (table->waveDisplay[w], waves->displaySamples (w)) << "wave " << w;
        EXPECT_EQ (table->waveDisplayLength[w], waves->displaySize (w)) << "wave " << w;

        for (int p = 0; p < AudioProcessor::numPointSlots; ++p)
        {
            // pointPorts[w][0], [1] and [2] hold the x step, y value and type step of each point
            // slot.
            ASSERT_EQ (table->waves[w].x[p], processor.pointPorts[w][0][p]->stepIndex()) << w << ", " << p;
            ASSERT_EQ (table->waves[w].y[p], processor.pointPorts[w][1][p]->getValue()) << w << ", " << p;
            ASSERT_EQ (table->waves[w].type[p], processor.pointPorts[w][2][p]->stepIndex()) << w << ", " << p;
        }
    }

    // Registered for "Visible Wave" after the switch, and for every point value.
    auto* waveControl = &editor->getWaveControl();
    // Visible Wave is routed to two controls, the switch first and then the waveform editor.
    const std::vector<AudioControl*> visibleWaveControls { &editor->getWaveSwitch(), waveControl };
    EXPECT_EQ (editor->getControls (visibleWave), visibleWaveControls);

    // Every point parameter from firstPoint to lastPoint is routed to the waveform editor alone.
    for (int index = firstPoint; index <= lastPoint; ++index)
        ASSERT_EQ (editor->getControls (index), std::vector<AudioControl*> { waveControl }) << index;
}

TEST_F (AudioEditorTest, AProgramSwitchReachesTheWaveformEditorInOrderWithItsValues)
{
    deliverValues();
    const auto& table = *processor.getWaveProcessor()->wavePoints();

    // A command leaves history behind; the next program must not undo into it.
    editor->postAction (ActionId::shapeSine);
    drainEvents();
    deliverValues();
    ASSERT_FALSE (table.undoStack[0].empty());

    processor.setCurrentProgram (3);
    deliverValues();

    // The switch must empty the undo stacks of all waves, not just the one edited.
    for (int w = 0; w < WavePointTable::numWaves; ++w)
        EXPECT_TRUE (table.undoStack[w].empty()) << "wave " << w;

    // And the new program's points are shown, not refused as echoes.
    for (int p = 0; p < AudioProcessor::numPointSlots; ++p)
        ASSERT_EQ (table.waves[0].x[p], processor.pointPorts[0][0][p]->stepIndex()) << p;
}

namespace
{
    // The product editor, recording every value its timer hands it.
    class ObservedEditor : public AudioEditor
    {
    public:
        using AudioEditor::AudioEditor;

        // Each value is recorded first and then passed to the base class, so the editor still
        // updates its controls as usual.
        void parameterIntChanged (int index, int step) override
        {
            arrivals.push_back ({ "editor", index, true, step, 0.0f });
            AudioEditor::parameterIntChanged (index, step);
        }

        void parameterFloatChanged (int index, float value) override
        {
            arrivals.push_back ({ "editor", index, false, 0, value });
            AudioEditor::parameterFloatChanged (index, value);
        }

        std::vector<Arrival> arrivals;
    };

    class AudioEditorOpeningTest : public testing::Test
    {
    protected:
        // Assigns `controller` to `parameter` the way learn mode does.
        void learn (int parameter, int controller)
        {
            // Learn mode is entered, a controller message at value 64 on channel 1 is played
            // through one silent block so the engine sees it, and learn mode is left again.
            processor.dispatcher->post (MidiLearnEvent (MidiLearnId::learnControl, nullptr, -1, -1, parameter, false), true);
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, 64), 0);
            juce::AudioBuffer<float> buffer (2, 64);
            buffer.clear();
            processor.processBlock (buffer, midi);
            processor.dispatcher->post (ActionEvent (ActionId::midiLearnOff), true);
        }

        ObservedEditor& open()
        {
            // Replaces any editor opened earlier.
            editor.reset (processor.createEditor());
            return *dynamic_cast<ObservedEditor*> (editor.get());
        }

        EventRecorder recorder;
        // The factory makes createEditor return an ObservedEditor, which open's dynamic_cast
        // relies on.
        AudioProcessor processor { [] (AudioProcessor& p) -> juce::AudioProcessorEditor* { return new ObservedEditor (p); } };
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };
}

TEST_F (AudioEditorOpeningTest, CreateEditorPrimesEveryParameterInIndexOrder)
{
    auto& opened = open();
    EXPECT_TRUE (opened.isTimerRunning());
    // A single tick delivers every parameter, 1224 in all, indexed 0 to 1223.
    opened.timerCallback();

    ASSERT_EQ (opened.arrivals.size(), 1224u);

    for (int i = 0; i < 1224; ++i)
    {
        const auto& item = opened.arrivals[(size_t) i];
        const auto* port = processor.portAt (i);
        ASSERT_EQ (item.index, i);
        // Ports with steps are sent as step indices and the rest as float values, each matching
        // the port at that moment.
        ASSERT_EQ (item.isInt, port->steps > 0) << i;

        if (item.isInt)
            ASSERT_EQ (item.step, port->stepIndex()) << i;
        else
            ASSERT_EQ (item.value, port->getValue()) << i;
    }
}

TEST_F (AudioEditorOpeningTest, EachLearnedControllerReachesTheEditorInParameterOrder)
{
    // Controllers are learned as mix, speedType, midiInNote, an order that differs from the
    // expected one below.
    learn (mix, 3);
    learn (speedType, 90);
    learn (midiInNote, 21);

    auto& opened = open();
    recorder.listen (*opened.getDispatcher(), EventType::midiLearn, MidiLearnId::existingMapping);
    // One tick of the editor's dispatcher sends every stored mapping to the listener.
    opened.getDispatcher()->timerCallback();

    // Mappings arrive sorted by parameter index, not in the order they were learned.
    const std::vector<RecordedEvent> expected {
        learnEvent (MidiLearnId::existingMapping, 90, -1, speedType),
        learnEvent (MidiLearnId::existingMapping, 21, -1, midiInNote),
        learnEvent (MidiLearnId::existingMapping, 3, -1, mix),
    };
    EXPECT_EQ (recorder.take(), expected);

    // The controls show their assignments from them.
    EXPECT_EQ (opened.getControls (mix).at (0)->getAssignedController(), 3);
    EXPECT_EQ (opened.getControls (speedType).at (0)->getAssignedController(), 90);
    // A parameter with no learned controller reports -1.
    EXPECT_EQ (opened.getControls (loopLength).at (0)->getAssignedController(), -1);
}
