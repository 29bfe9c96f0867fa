#include <gtest/gtest.h>

#include "ProductEditorFixture.h"

using namespace zb;
using namespace zb::test;

namespace
{
    class AudioEditorEnablementTest : public ProductEditorFixture
    {
    protected:
        void SetUp() override
        {
            ProductEditorFixture::SetUp();
            deliverValues();
        }

        bool enabled (int index) { return control (index).isEnabled(); }

        // Every control of the parameter, so a rule that reaches only some fails.
        bool allEnabledAs (int index, bool expected)
        {
            for (auto* c : editor->getControls (index))
                if (c->isEnabled() != expected)
                    return false;

            return ! editor->getControls (index).empty();
        }
    };
}

TEST_F (AudioEditorEnablementTest, SpeedTypeEnablesSpeedOrLoopLength)
{
    // Beat types run in bars, Fixed types in hertz, "Note" follows the pitch.
    const struct { int step; bool speed; bool loopLength; } cases[] =
    {
        { 0, false, true }, { 1, false, true }, { 2, false, true },
        { 3, true, false }, { 4, true, false }, { 5, true, false },
        { 6, false, false },
    };

    for (const auto& c : cases)
    {
        // From another step and the opposite state, so each rule must set
        // both itself.
        setStep (speedType, (c.step + 1) % 7);
        editor->setParameterControlsEnabled (speed, ! c.speed);
        editor->setParameterControlsEnabled (loopLength, ! c.loopLength);

        setStep (speedType, c.step);
        ASSERT_EQ (processor.portAt (speedType)->stepIndex(), c.step);
        EXPECT_TRUE (allEnabledAs (speed, c.speed)) << "Speed Type step " << c.step;
        EXPECT_TRUE (allEnabledAs (loopLength, c.loopLength)) << "Speed Type step " << c.step;
    }

    // A step the menu does not have changes nothing.
    editor->parameterIntChanged (speedType, 7);
    EXPECT_FALSE (enabled (speed));
    EXPECT_FALSE (enabled (loopLength));
}

TEST_F (AudioEditorEnablementTest, MidiInEnablesTheChannelOnlyForADevice)
{
    // A device step exists only where devices do: the rule is given the step
    // as the timer delivers it.
    const struct { int step; bool channel; } cases[] = { { 1, true }, { 0, false }, { 2, true }, { 0, false } };

    for (const auto& c : cases)
    {
        editor->parameterIntChanged (midiIn, c.step);
        EXPECT_TRUE (allEnabledAs (midiInChannel, c.channel)) << "Midi In step " << c.step;
    }

    // As delivered from the processor: "In From Host" after opening.
    editor->setParameterControlsEnabled (midiInChannel, true);
    set (midiIn, 0.0f);
    openEditor();
    deliverValues();
    EXPECT_FALSE (enabled (midiInChannel));
}

TEST_F (AudioEditorEnablementTest, TheNoteMenuAppliesToOneOctaveAndNotAboveMidiNote127)
{
    // Octave step 0 is "All Notes", steps 1 to 11 the octaves -2 to 8; the
    // highest octave of MIDI ends at G (note step 7).
    const struct { int octave; int note; bool noteMenu; } cases[] =
    {
        { 0, 7, false }, { 0, 8, false },
        { 1, 7, true }, { 1, 8, true },
        { 10, 7, true }, { 10, 8, true },
        { 11, 7, true }, { 11, 8, false },
    };

    for (const auto& c : cases)
    {
        setStep (midiInNote, c.note);
        setStep (midiInOctave, (c.octave + 1) % 12);
        editor->setParameterControlsEnabled (midiInNote, ! c.noteMenu);
        setStep (midiInOctave, c.octave);
        EXPECT_TRUE (allEnabledAs (midiInNote, c.noteMenu)) << "octave " << c.octave << ", note " << c.note;
    }
}

TEST_F (AudioEditorEnablementTest, AboveGInTheHighestOctaveTheNoteMenuStaysOffUntilOctaveOrNoteComesBack)
{
    setStep (midiInOctave, 11);
    setStep (midiInNote, 7);                    // G: note 127
    EXPECT_TRUE (enabled (midiInNote));

    setStep (midiInNote, 8);                    // G#: above MIDI
    EXPECT_FALSE (enabled (midiInNote));

    setStep (midiInNote, 11);                   // automation keeps it above
    EXPECT_FALSE (enabled (midiInNote));

    setStep (midiInOctave, 10);
    EXPECT_TRUE (enabled (midiInNote));

    setStep (midiInOctave, 11);
    EXPECT_FALSE (enabled (midiInNote));

    setStep (midiInNote, 3);                    // automation brings it below G#
    EXPECT_TRUE (enabled (midiInNote));

    setStep (midiInOctave, 0);                  // "All Notes"
    EXPECT_FALSE (enabled (midiInNote));
}

TEST_F (AudioEditorEnablementTest, TheRulesReadTheOtherMidiValueFromItsPortNow)
{
    // The note arrives in the queue after the octave, but the octave's rule
    // already sees the new note in its port.
    processor.setParameterValue (midiInNote, StepRule::valueOf (8, 12), false);
    processor.setParameterValue (midiInOctave, StepRule::valueOf (11, 12), false);
    editor->setParameterControlsEnabled (midiInNote, true);
    editor->parameterIntChanged (midiInOctave, 11);
    EXPECT_FALSE (enabled (midiInNote));
    deliverValues();
    EXPECT_FALSE (enabled (midiInNote));
}
