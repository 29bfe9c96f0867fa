/*
 * Tests the unit that stacks a knob, a name label and a value display into one registered control.
 * The fixture registers the unit with the editor and records info-text and learn events, so mouse
 * handling is checked through what the dispatcher emits. A parameter change reaches both the
 * knob's frame and the formatted text. Enablement set through the editor's registry recolours both
 * labels and swaps the knob's strip. As listener of its knob, the unit turns hover into help text
 * and, in learn mode, turns a press into a learn request.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "editor/controls/KnobUnit.h"
#include "editor/look/Palette.h"
#include "resources/EditorImages.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class KnobUnitTest : public ControlTest
    {
    protected:
        // Registering the unit is what lets setParameter and setParameterControlsEnabled reach it
        // through the editor.
        KnobUnitTest()
        {
            editor->registerControl (&unit);
            listen (EventType::text, StringId::info);
            listen (EventType::text, StringId::infoEnd);
            listen (EventType::midiLearn, MidiLearnId::learnControl);
        }

        // Colours are read back through the label's text colour id, which is the colour the label
        // paints with.
        juce::Colour nameColour() { return unit.getNameLabel().findColour (juce::Label::textColourId); }
        juce::Colour valueColourShown() { return unit.getValueDisplay().getLabel().findColour (juce::Label::textColourId); }

        // speedText formats the value line, so a value of 0.5 shows as 10.2Hz.
        KnobUnit unit { *editor, TestProcessor::speedIndex, "Speed", "Speed help", 0.5f, speedText };
    };
}

TEST_F (KnobUnitTest, KnobNameAndValueStackInTheUnit)
{
    // The 47 x 57 unit holds the 36-pixel knob at x 6, then the 11-pixel name row and the 10-pixel
    // value row below it: 36 + 11 + 10 = 57.
    EXPECT_EQ (unit.getWidth(), 47);
    EXPECT_EQ (unit.getHeight(), 57);
    EXPECT_EQ (unit.getKnob().getBounds(), juce::Rectangle<int> (6, 0, 36, 36));
    EXPECT_EQ (unit.getNameLabel().getBounds(), juce::Rectangle<int> (0, 36, 47, 11));
    EXPECT_EQ (unit.getValueDisplay().getBounds(), juce::Rectangle<int> (0, 47, 47, 10));
    EXPECT_EQ (unit.getNameLabel().getText(), "Speed");
    EXPECT_EQ (unit.getNameLabel().getJustificationType(), juce::Justification::centredBottom);

    // The unit learns and takes drops for its parts, which do neither.
    EXPECT_TRUE (unit.isLearnable());
    EXPECT_TRUE (unit.isDropTarget());
    EXPECT_FALSE (unit.getValueDisplay().isLearnable());
    EXPECT_FALSE (unit.getValueDisplay().isDropTarget());
}

TEST_F (KnobUnitTest, ValuesReachTheKnobAndTheText)
{
    setParameter (TestProcessor::speedIndex, 0.5f);
    // Value 0.5 selects frame 60 of the strip, which lies 60 * 36 = 2160 pixels down.
    EXPECT_EQ (unit.getKnob().getFrameOffset(), 60 * 36);
    EXPECT_EQ (unit.getValueDisplay().getLabel().getText(), "10.2Hz");

    setParameter (TestProcessor::speedIndex, 1.0f);
    EXPECT_EQ (unit.getKnob().getFrameOffset(), 120 * 36);
    EXPECT_EQ (unit.getValueDisplay().getLabel().getText(), "5.24kHz");
}

TEST_F (KnobUnitTest, DisabledUnitShowsGreyAndEnablingRestoresItsColours)
{
    setParameter (TestProcessor::speedIndex, 0.5f);
    EXPECT_EQ (nameColour(), labelColour);
    EXPECT_EQ (valueColourShown(), valueColour);

    // As the product's enablement rules do it, through the registry.
    editor->setParameterControlsEnabled (TestProcessor::speedIndex, false);
    EXPECT_FALSE (unit.getKnob().isEnabled());
    EXPECT_EQ (nameColour(), disabledLabelColour);
    EXPECT_EQ (valueColourShown(), disabledValueColour);
    // The hover colour changes too while disabled, so hovering a disabled value shows a dim
    // highlight instead of the normal one.
    EXPECT_EQ (unit.getValueDisplay().getHoverTextColour(), disabledHighlightColour);

    EXPECT_TRUE (samePixels (onBlack (paintedImage (unit.getKnob())),
                             onBlack (knobFrame (images::knobDisabledStripImage, images::knobDisabledStripImageSize, 60))));

    // Hovering the value of a disabled unit shows the dim highlight.
    auto& display = unit.getValueDisplay();
    display.mouseEnter (mouseEventFor (display, { 2.0f, 2.0f }));
    EXPECT_EQ (valueColourShown(), disabledHighlightColour);

    editor->setParameterControlsEnabled (TestProcessor::speedIndex, true);
    EXPECT_EQ (nameColour(), labelColour);
    // Re-enabling keeps the hover state, so the normal hover colour returns at once and the plain
    // value colour comes back only when the pointer leaves.
    EXPECT_EQ (valueColourShown(), hoverColour);   // still under the pointer
    display.mouseExit (mouseEventFor (display, { 2.0f, 2.0f }));
    EXPECT_EQ (valueColourShown(), valueColour);
}

TEST_F (KnobUnitTest, ItsPartsCarryTheUnitsHelpAndLearnClick)
{
    auto& knob = unit.getKnob();

    // What JUCE hands the unit as a listener of its knob.
    unit.mouseEnter (mouseEventFor (knob, { 3.0f, 3.0f }));
    unit.mouseExit (mouseEventFor (knob, { 3.0f, 3.0f }));
    // Queued events reach the recorder only when drained, so the hover texts are checked after
    // this.
    drain();
    EXPECT_EQ (recorder.take(), (std::vector<RecordedEvent> { textEvent (StringId::info, "Speed help"),
                                                              textEvent (StringId::infoEnd, "") }));

    // In learn mode a press on the knob is the unit's learn click, and the
    // knob still begins its drag.
    learnMode (true);
    // The knob gets the press first and begins its gesture. The unit then gets the same event as
    // listener and treats it as the learn click. The release ends the gesture, which yields the
    // begin and end edits checked below.
    knob.mouseDown (mouseEventFor (knob, { 3.0f, 3.0f }, juce::ModifierKeys::leftButtonModifier));
    unit.mouseDown (mouseEventFor (knob, { 3.0f, 3.0f }, juce::ModifierKeys::leftButtonModifier));
    knob.mouseUp (mouseEventFor (knob, { 3.0f, 3.0f }));
    drain();

    EXPECT_TRUE (unit.isCurrentLearnTarget());
    // A single learn request for the speed parameter, even though the knob also saw the press.
    EXPECT_EQ (recorder.take(), (std::vector<RecordedEvent> { learnEvent (MidiLearnId::learnControl, -1, -1, TestProcessor::speedIndex) }));
    EXPECT_EQ (editor->edits, (std::vector<std::string> { "begin 5", "end 5" }));
}
