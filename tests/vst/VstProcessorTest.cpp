/*
 * Checks the answers VstProcessor gives a host directly: its tail length, its capability strings,
 * its editor and the vendor-specific lookup the VST2 entry relies on. Each test gets its own
 * processor from the fixture.
 */
#include <memory>

#include <gtest/gtest.h>

#include "vst/VstEntry.h"
#include "vst/VstProcessor.h"

namespace
{
    class VstProcessorTest : public testing::Test
    {
    protected:
        zb::VstProcessor processor;
    };
}

TEST_F (VstProcessorTest, HostSeesNoTailButNoSilenceGuarantee)
{
    // JUCE's VST2 wrapper sets "no sound in stop" for a tail of exactly 0 s.
    const double tail = processor.getTailLengthSeconds();
    EXPECT_GT (tail, 0.0);
    // Truncating at 192 kHz to 0 samples means the tail is under 1/192000 s (about 5.2 µs): not
    // exactly 0, yet shorter than one sample.
    EXPECT_EQ ((int) (tail * 192000.0), 0);
}

TEST_F (VstProcessorTest, AnswersTheCapabilityQuestionsJuceLeavesToIt)
{
    // In VST2's canDo convention 1 means yes, -1 means no and 0 means don't know; unknown and
    // empty questions get 0.
    const struct { const char* question; int answer; } cases[] = {
        { "receiveVstEvents", 1 }, { "receiveVstMidiEvent", 1 }, { "receiveVstMidiEvents", 1 },
        { "receiveVstTimeInfo", 1 }, { "conformsToWindowRules", 1 },
        { "sendVstEvents", -1 }, { "sendVstMidiEvent", -1 }, { "sendVstMidiEvents", -1 }, { "openCloseAnyThread", -1 },
        { "offline", 0 }, { "", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.handleVstPluginCanDo (0, 0, const_cast<char*> (c.question), 0.0f), c.answer) << c.question;

    // A null question is answered with 0.
    EXPECT_EQ (processor.handleVstPluginCanDo (0, 0, nullptr, 0.0f), 0);
}

TEST_F (VstProcessorTest, EditorIsTheSizeOfTheBackground)
{
    EXPECT_TRUE (processor.hasEditor());
    // The caller owns the editor, so unique_ptr deletes it at the end of the test.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 513);
    EXPECT_EQ (editor->getHeight(), 663);
}

// A vendor-specific call tells the VST2 entry which processor stands behind
// an effect record; any other such call a host makes is answered with 0 and
// writes nothing.
TEST_F (VstProcessorTest, AnswersOnlyTheEntrysOwnVendorSpecificQuestion)
{
    using zb::VstEntry;

    // Only the exact pair of index and value counts; either half on its own gets 0 and leaves the
    // out-pointer null.
    const struct { int index; int value; bool answered; } cases[] = {
        { VstEntry::processorQueryIndex, VstEntry::processorQueryValue, true },
        { VstEntry::processorQueryIndex, 0, false },
        { 0, VstEntry::processorQueryValue, false },
        { 0, 0, false },
    };

    for (const auto& c : cases)
    {
        zb::VstProcessor* found = nullptr;
        EXPECT_EQ (processor.handleVstManufacturerSpecific (c.index, c.value, &found, 0.0f), c.answered ? 1 : 0);
        EXPECT_EQ (found, c.answered ? &processor : nullptr);
    }

    // With nowhere to write, even the right question is answered 0.
    EXPECT_EQ (processor.handleVstManufacturerSpecific (VstEntry::processorQueryIndex, VstEntry::processorQueryValue,
                                                        nullptr, 0.0f), 0);
}
