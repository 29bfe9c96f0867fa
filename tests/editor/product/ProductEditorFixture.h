#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "editor/AudioEditor.h"
#include "editor/base/AudioControl.h"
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
