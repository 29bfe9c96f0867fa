#pragma once

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "editor/AudioEditor.h"
#include "editor/base/AudioControl.h"
#include "editor/base/MouseEvents.h"
#include "editor/controls/Button.h"
#include "editor/controls/ButtonControl.h"
#include "editor/look/PanelLayout.h"
#include "editor/overlays/ImagePanel.h"
#include "editor/controls/Menu.h"
#include "editor/controls/MenuControl.h"
#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/ports/StepRule.h"
#include "engine/product/AudioProcessor.h"
#include "engine/product/ParameterIndex.h"
#include "support/EventRecorder.h"

namespace juce
{
    // Rectangles as gtest prints them in a failure.
    inline void PrintTo (const Rectangle<int>& r, std::ostream* out) { *out << r.toString(); }
}

namespace zb::test
{

// The tests name parameters by the product's own indices.
using namespace ParameterIndex;

// The product processor with the product editor, opened the way a host opens
// it (createEditor), on a fresh instance that holds program 0. Nothing runs
// by itself: the test delivers the queued values and drains the editor's
// events when it wants them, as the editor's two timers would.
class ProductEditorFixture : public testing::Test
{
protected:
    void openEditor()
    {
        editorHolder.reset (processor.createEditor());
        editor = dynamic_cast<AudioEditor*> (editorHolder.get());
        ASSERT_NE (editor, nullptr);
    }

    void SetUp() override { openEditor(); }

    void TearDown() override { editorHolder.reset(); }

    // The editor's timer: everything the processor queued reaches the controls.
    void deliverValues() { editor->timerCallback(); }

    // The editor dispatcher's timer: posted events reach their responders.
    // Twice, so that what responders post meanwhile arrives as well.
    void drainEvents()
    {
        editor->getDispatcher()->timerCallback();
        editor->getDispatcher()->timerCallback();
    }

    // A parameter set as host automation sets it, then delivered to the editor.
    void set (int index, float value)
    {
        processor.setParameterValue (index, value, false);
        deliverValues();
    }

    // A stepped parameter set to a step, by its normalised value.
    void setStep (int index, int step)
    {
        set (index, StepRule::valueOf (step, processor.portAt (index)->steps));
    }

    AudioControl& control (int index, size_t n = 0)
    {
        const auto& list = editor->getControls (index);
        EXPECT_LT (n, list.size()) << "no control " << n << " for parameter " << index;
        return *list.at (n);
    }

    // The command button that stands at the place of the layout.
    ButtonControl& commandButton (panel::CommandButton which)
    {
        const auto place = panel::commandButton (which);

        for (auto* child : editor->getBackground()->getChildren())
            if (auto* button = dynamic_cast<ButtonControl*> (child))
                if (button->getPosition() == juce::Point<int> (place.x, place.y))
                    return *button;

        ADD_FAILURE() << "no command button " << (int) which;
        throw std::logic_error ("no such button");
    }

    // A press and release on the button's face as JUCE delivers them: the
    // face handles both (a toggle flips), then the control hears the release.
    static void clickButton (ButtonControl& button)
    {
        juce::Component& face = button.getButton();
        const auto at = juce::Point<float> (5.0f, 5.0f);
        face.mouseDown (mouseEventFor (face, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));
        const auto release = mouseEventFor (face, at);
        face.mouseUp (release);
        button.mouseUp (release);
    }

    Menu& menu (int index)
    {
        auto* menuControl = dynamic_cast<MenuControl*> (&control (index));
        EXPECT_NE (menuControl, nullptr) << "parameter " << index << " has no menu";
        return *menuControl->getMenu();
    }

    // Responders of the editor's dispatcher must outlive it: made before the editor.
    EventRecorder recorder;
    AudioProcessor processor { [] (AudioProcessor& p) -> juce::AudioProcessorEditor* { return new AudioEditor (p); } };
    std::unique_ptr<juce::AudioProcessorEditor> editorHolder;
    AudioEditor* editor = nullptr;
};

} // namespace zb::test
