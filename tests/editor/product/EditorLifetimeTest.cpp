/*
 * Checks what closing an editor window does to state that lives longer than the window: a drag
 * gesture the host was told had begun, the engine's dispatcher link when a second window is still
 * open, and a frozen oscilloscope picture when the window is reopened. EditorLifetime adds a cast
 * to the product editor, a lookup of each draggable control's pressable part, and a FakePointer.
 * Each test opens and closes windows through editorHolder and openEditor, and moves time forward
 * with deliverValues, drainEvents or a dispatcher tick before checking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ProductEditorFixture.h"
#include "editor/base/FakePointer.h"
#include "editor/base/HostListener.h"
#include "editor/base/MouseMovable.h"
#include "editor/controls/ButtonWithParameterControl.h"
#include "editor/controls/InfoLabel.h"
#include "editor/controls/KnobUnit.h"
#include "editor/controls/ParamDisplay.h"
#include "editor/wave/WaveComponent.h"
#include "editor/wave/WaveControl.h"
#include "engine/events/IntEvent.h"
#include "engine/events/StringEvent.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/scope/OscilloscopeData.h"
#include "engine/scope/OscilloscopeProcessor.h"
#include "engine/wave/WavePointTable.h"

using namespace zb;
using namespace zb::test;

// What outlives one editor window and what must go with it: the host's
// gestures, the engine's link to a newer window, the oscilloscope's held
// picture.
namespace
{
    using Mods = juce::ModifierKeys;

    class EditorLifetime : public ProductEditorFixture
    {
    protected:
        static AudioEditor& productEditor (juce::AudioProcessorEditor* e)
        {
            auto* product = dynamic_cast<AudioEditor*> (e);
            EXPECT_NE (product, nullptr);
            return *product;
        }

        // The draggable controls, each the part the mouse goes down on.
        MouseMovable& draggable (const std::string& which)
        {
            // Names other than the three checked fall through to the zoom button.
            if (which == "Speed knob")
                return dynamic_cast<KnobUnit&> (control (speed)).getKnob();

            if (which == "Speed value")
                return dynamic_cast<KnobUnit&> (control (speed)).getValueDisplay();

            if (which == "Mix display")
                return dynamic_cast<MouseMovable&> (control (mix));

            return dynamic_cast<MouseMovable&> (control (scopeZoom));
        }

        FakePointer pointer;
    };
}

TEST_F (EditorLifetime, AGestureHeldWhenTheWindowClosesEndsWithIt)
{
    const struct { const char* control; int index; } cases[] = {
        { "Speed knob", speed }, { "Speed value", speed }, { "Mix display", mix }, { "Zoom button", scopeZoom },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control);
        openEditor();
        deliverValues();

        HostListener host;
        processor.addListener (&host);

        auto& held = draggable (c.control);
        // The press is at (5, 5) and the drag moves it 20 pixels up, enough to start a gesture on
        // each control.
        const auto press = mouseEventFor (held, { 5.0f, 5.0f }, Mods (Mods::leftButtonModifier));
        held.mouseDown (press);
        held.mouseDrag (mouseEventFor (held, { 5.0f, -15.0f }, Mods (Mods::leftButtonModifier), { 5.0f, 5.0f }));
        // While the button is held, the host has heard only the begin.
        ASSERT_EQ (host.gestures(), std::vector<std::string> { "begin " + std::to_string (c.index) });

        // The host closes the window with the mouse button still down.
        editorHolder.reset();
        // The fixture's editor pointer is cleared along with the holder so nothing later reaches
        // the destroyed window.
        editor = nullptr;
        // Destroying the editor alone must send the matching end for the same parameter.
        EXPECT_EQ (host.gestures(), (std::vector<std::string> { "begin " + std::to_string (c.index),
                                                           "end " + std::to_string (c.index) }));
        processor.removeListener (&host);
    }
}

TEST_F (EditorLifetime, WhenTheOlderOfTwoWindowsClosesTheNewerOneStillHearsTheEngine)
{
    std::unique_ptr<juce::AudioProcessorEditor> newerHolder (processor.createEditor());
    auto& newer = productEditor (newerHolder.get());
    int redraws = 0;
    newer.getWaveControl().getComponent().getModel().onRepaint = [&redraws] { ++redraws; };

    // Closing the older window must move the engine's link to the newer window's dispatcher.
    editorHolder.reset();
    editor = nullptr;
    ASSERT_EQ (processor.dispatcher->getLinked(), newer.getDispatcher());

    // A status text, a rebuilt wave, the Speed controls disabled.
    processor.dispatcher->post (StringEvent (StringId::status, "Loaded."), true);
    processor.dispatcher->post (ActionEvent (ActionId::waveRebuilt), true);
    processor.dispatcher->post (IntEvent (IntId::parameterControlsDisabled, speed, 0), true);
    // One tick of the newer dispatcher delivers all three posted events.
    newer.getDispatcher()->timerCallback();

    EXPECT_EQ (newer.getInfoLabel()->getText(), "Loaded.");
    // A single rebuilt-wave event causes exactly one redraw.
    EXPECT_EQ (redraws, 1);
    ASSERT_FALSE (newer.getControls (speed).empty());
    EXPECT_FALSE (newer.getControls (speed).front()->isEnabled());

    // When the newer one goes too, nothing is linked any more.
    newerHolder.reset();
    // With no window open, both the link and the parameter sink are cleared.
    EXPECT_EQ (processor.dispatcher->getLinked(), nullptr);
    EXPECT_EQ (processor.getParameterSink(), nullptr);
}

// Zoom, freeze, close, reopen: the freeze button and the picture must agree.
// The picture is kept where the reopened view shows the width it was held
// at; where the view's width differs it cannot be shown, and the scope runs
// again.
TEST_F (EditorLifetime, AFrozenScopeComesBackWithItsPictureOrRunning)
{
    // Four zooms bring the view back to its opening width, so that case keeps its picture like the
    // unzoomed one, while a single zoom does not.
    const struct { const char* name; int zooms; bool keepsPicture; } cases[] = {
        { "frozen at the opening width", 0, true },
        { "frozen after a zoom", 1, false },
        { "frozen after a full zoom cycle", 4, true },
    };

    // The block size matches the 512-frame buffers that play sends.
    processor.prepareToPlay (44100.0, 512);
    auto& feed = dynamic_cast<OscilloscopeProcessor&> (*processor.getScopeProcessor());
    auto& table = *processor.getWaveProcessor()->wavePoints();

    const auto play = [this] (int blocks)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;

        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (c, i, std::sin (0.05f * (float) (i + b * 512)) * 0.5f);

            processor.processBlock (buffer, midi);
        }
    };

    // The picture is the span from min to max of each column of the four traces; blank means every
    // span is zero.
    const auto picture = [&feed]
    {
        std::vector<float> values;

        for (auto* trace : { feed.scopeInLeft(), feed.scopeInRight(), feed.scopeOutLeft(), feed.scopeOutRight() })
            for (int slot = 0; slot < OscilloscopeData::maxColumns; ++slot)
                values.push_back (trace->getMax (slot) - trace->getMin (slot));

        return values;
    };

    const auto isBlank = [] (const std::vector<float>& values)
    {
        return std::all_of (values.begin(), values.end(), [] (float v) { return v == 0.0f; });
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        openEditor();
        deliverValues();
        drainEvents();
        // The face while running is stored, so frozen is judged by a change from it and not by a
        // fixed toggle state.
        const bool runningFace = commandButton (panel::freezeButton).getToggleState();

        for (int zoom = 0; zoom < c.zooms; ++zoom)
            editor->postAction (ActionId::zoomClicked);

        drainEvents();
        play (20);
        clickButton (commandButton (panel::freezeButton));
        drainEvents();
        ASSERT_TRUE (feed.isFrozen());
        ASSERT_TRUE (table.scopeFrozen);

        const auto held = picture();
        ASSERT_FALSE (isBlank (held));

        editorHolder.reset();
        openEditor();
        deliverValues();
        drainEvents();

        // Frozen if the face differs from the running face of the first opening.
        const bool frozenFace = commandButton (panel::freezeButton).getToggleState() != runningFace;
        EXPECT_EQ (frozenFace, c.keepsPicture);
        EXPECT_EQ (table.scopeFrozen, frozenFace) << "the view's flag";
        EXPECT_EQ (feed.isFrozen(), frozenFace) << "the engine's scope";

        if (frozenFace)
        {
            play (5);
            // Five more blocks must leave every column unchanged while frozen.
            EXPECT_EQ (picture(), held) << "the held picture is shown";
        }
        else
        {
            play (5);
            EXPECT_FALSE (isBlank (picture())) << "the scope runs again";
        }

        // Back to running for the next case.
        if (frozenFace)
        {
            clickButton (commandButton (panel::freezeButton));
            drainEvents();
        }
    }
}
