/*
 * Tests a parameter display that shows a formatted value in a label covering it. The fixture wraps
 * percentText in a counting formatter so each test can see when formatting happens, and it records
 * info-text events. Text is formatted only when the value changes, and the colour follows hover
 * and newly set colours. The label hands its mouse events to the display, which shows help text
 * and turns a vertical drag into an edit gesture.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "editor/controls/ParamDisplay.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class ParamDisplayTest : public ControlTest
    {
    protected:
        ParamDisplayTest()
        {
            // The counter shows whether a setFloatValue call formatted anything or skipped it.
            display.setFormatter ([this] (float v) { ++formatted; return percentText (v); });
            // The bounds are in the parent's coordinates, while the label fills the display from
            // 0, 0 at the same 40 x 16 size.
            display.setDisplayBounds (10, 20, 40, 16);
            listen (EventType::text, StringId::info);
            listen (EventType::text, StringId::infoEnd);
        }

        juce::String shown() const { return display.getLabel().getText(); }
        juce::Colour shownColour() const { return display.getLabel().findColour (juce::Label::textColourId); }

        ParamDisplay display { *editor, TestProcessor::mixIndex, "Mix help", 1.0f, false, false };
        int formatted = 0;
    };
}

TEST_F (ParamDisplayTest, TheFirstValueAlwaysShowsAndARepeatFormatsNothing)
{
    EXPECT_EQ (shown(), "");
    display.setFloatValue (0.0f);   // differs from the "none yet" of -1
    EXPECT_EQ (shown(), "0%");
    EXPECT_EQ (formatted, 1);

    display.setFloatValue (0.0f);
    EXPECT_EQ (formatted, 1);

    // percentText truncates, so 0.53f shows 52%, because 0.53f times 100 is 52.999996 in single
    // precision.
    display.setFloatValue (0.53f);
    EXPECT_EQ (shown(), "52%");
    EXPECT_EQ (formatted, 2);
}

TEST_F (ParamDisplayTest, HoverColourFollowsThePointerAndNewColours)
{
    display.setColours (juce::Colour (0xFF111111), juce::Colour (0xFF222222));
    EXPECT_EQ (shownColour(), juce::Colour (0xFF111111));

    // The label covers the display: its events are the display's.
    auto& label = const_cast<Label&> (display.getLabel());
    // The event carries the label's coordinates, as it would when the display listens to its
    // label.
    display.mouseEnter (mouseEventFor (label, { 2.0f, 2.0f }));
    EXPECT_TRUE (display.isHovered());
    EXPECT_EQ (shownColour(), juce::Colour (0xFF222222));

    display.setColours (juce::Colour (0xFF333333), juce::Colour (0xFF444444));
    // New colours set while hovered apply at once, so the new hover colour shows without another
    // mouse event.
    EXPECT_EQ (shownColour(), juce::Colour (0xFF444444));

    display.mouseExit (mouseEventFor (label, { 2.0f, 2.0f }));
    EXPECT_EQ (shownColour(), juce::Colour (0xFF333333));

    drain();
    EXPECT_EQ (recorder.take(), (std::vector<RecordedEvent> { textEvent (StringId::info, "Mix help"),
                                                              textEvent (StringId::infoEnd, "") }));
}

TEST_F (ParamDisplayTest, TheLabelListensForTheDisplayAndFillsIt)
{
    EXPECT_EQ (display.getLabel().getBounds(), juce::Rectangle<int> (0, 0, 40, 16));
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (10, 20, 40, 16));

    // A drag that starts on the label edits the display's parameter: the
    // label's events reach the display as its listener.
    editor->registerControl (&display);
    setParameter (TestProcessor::mixIndex, 0.5f);
    ASSERT_EQ (shown(), "50%");

    auto& label = const_cast<Label&> (display.getLabel());
    pointer.position = { 100, 100 };
    display.mouseDown (mouseEventFor (label, { 5.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier));
    // Dragging 10 pixels up, from y 5 to y -5, raises 0.5 to 0.55 in one begin, edit and end
    // gesture.
    display.mouseDrag (mouseEventFor (label, { 5.0f, -5.0f }, juce::ModifierKeys::leftButtonModifier, { 5.0f, 5.0f }));
    display.mouseUp (mouseEventFor (label, { 5.0f, -5.0f }));

    EXPECT_EQ (editor->edits, (std::vector<std::string> { "begin 16", "edit 16 0.55000", "end 16" }));
    // The text is updated from the parameter only on the tick, so the new text is checked after
    // it.
    tick();
    EXPECT_EQ (shown(), "55%");
}
