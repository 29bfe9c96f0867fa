/*
 * Tests the editor's info box. It covers help, status and end texts posted through the dispatcher,
 * a click on the box, and the wrapping and scrolling of long texts. The fixture gives the label
 * the product's bounds, 140 × 176, and follows each post with one drain. A text's height is its
 * line count times 13.8 pixels, rounded up. A text taller than the box scrolls under the editor's
 * timer after a pause at the top. A last test covers the single-line ScrollableText, which shows
 * line feeds as blanks.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "editor/controls/InfoLabel.h"
#include "editor/look/Font.h"

using namespace zb;
using namespace zb::test;

namespace
{
    // The editor's own info box, in the product's place and size.
    class InfoLabelTest : public ControlTest
    {
    protected:
        InfoLabelTest() { info.setBounds (350, 433, 140, 176); }

        void post (int id, const juce::String& text)
        {
            editor->postString (id, text);
            drain();
        }

        // The numbers 1 to count, one to a line.
        static juce::String lines (int count)
        {
            juce::StringArray numbers;

            for (int i = 1; i <= count; ++i)
                numbers.add (juce::String (i));

            return numbers.joinIntoString ("\n");
        }

        InfoLabel& info = *editor->getInfoLabel();
    };
}

TEST_F (InfoLabelTest, HelpTextsGiveBackWhatWasShownBeforeTheFirst)
{
    // The box starts with a single blank.
    EXPECT_EQ (info.getText(), " ");

    post (StringId::info, "help A");
    post (StringId::info, "help B");
    EXPECT_EQ (info.getText(), "help B");

    // The end brings back what was shown before help A, the blank, and leaves nothing saved. A
    // second end changes nothing, and its own text is never shown.
    post (StringId::infoEnd, {});
    EXPECT_EQ (info.getText(), " ");
    EXPECT_TRUE (info.getSavedText().isEmpty());

    post (StringId::infoEnd, "ignored");
    EXPECT_EQ (info.getText(), " ");
}

TEST_F (InfoLabelTest, AStatusStaysWhenThePointerLeavesAndAClickBlanks)
{
    post (StringId::info, "help A");
    post (StringId::status, "Loaded preset.");
    post (StringId::infoEnd, {});
    EXPECT_EQ (info.getText(), "Loaded preset.");

    post (StringId::info, "help B");
    // A click blanks the box but keeps the status as the text to come back.
    info.mouseUp (mouseEventFor (info, { 4.0f, 4.0f }));
    EXPECT_EQ (info.getText(), " ");
    EXPECT_EQ (info.getSavedText(), "Loaded preset.");

    post (StringId::infoEnd, {});
    EXPECT_EQ (info.getText(), "Loaded preset.");
}

TEST_F (InfoLabelTest, TextHeightIsLinesTimesTheFontHeight)
{
    // 13.8 pixels a line: 12 lines (165.6) fit the 176-pixel box, 13 (179.4) do not.
    info.setText (lines (12));
    EXPECT_EQ (info.getTextSize(), 166);
    EXPECT_FALSE (info.needsScrolling());

    info.setText (lines (13));
    EXPECT_EQ (info.getTextSize(), 180);
    EXPECT_TRUE (info.needsScrolling());
}

TEST_F (InfoLabelTest, TheEditorsTimerScrollsALongTextAndANewSizeStartsItAgain)
{
    info.setText (lines (20));
    ASSERT_TRUE (info.needsScrolling());

    // 50 ticks still leave the text at the top.
    for (int i = 0; i < 50; ++i)
        tick();

    EXPECT_EQ (info.getDrawOffset(), 0);   // 2.5 s at the top

    // 20 more ticks move the text upwards, which gives a negative offset.
    for (int i = 0; i < 20; ++i)
        tick();

    EXPECT_LT (info.getDrawOffset(), 0);

    // Wider: the text is wrapped again and starts from the top.
    info.setSize (300, 176);
    EXPECT_EQ (info.getDrawOffset(), 0);
    EXPECT_EQ (info.getText(), lines (20));
}

TEST_F (InfoLabelTest, AWrappedTextGrowsWhenTheBoxNarrows)
{
    const juce::String sentence = "Set the balance between the processed and original audio signal.";
    info.setText (sentence);
    const int wide = info.getTextSize();

    // At 60 pixels the sentence wraps into more lines, so it grows taller.
    info.setSize (60, 176);
    EXPECT_GT (info.getTextSize(), wide);
}

TEST (ScrollableTextSingleLine, LineFeedsShowAsBlanksAndOnlyAWiderTextScrolls)
{
    TestProcessor processor;
    RecordingEditor editor (processor);
    ScrollableText line (editor, {}, true);

    const juce::String text = "one\ntwo";
    const int width = (int) std::ceil (Font::make (Font::textSize).getStringWidthFloat ("one two"));

    // The needed size is the text's width plus the 5-pixel margin, so one pixel less makes the
    // line scroll.
    line.setSize (width + 5, 16);   // the text and its 5-pixel margin exactly
    line.setText (text);
    EXPECT_EQ (line.getText(), "one two");
    EXPECT_EQ (line.getTextSize(), width + 5);
    EXPECT_FALSE (line.needsScrolling());

    line.setSize (width + 4, 16);
    EXPECT_TRUE (line.needsScrolling());
}
