/*
 * Tests how programs and state chunks move between the processor's bank and its live parameters.
 * The cases are chunk sizes and version fields, storing live values before a read, switching and
 * reverting programs, renaming within a byte limit, and loading bank and program chunks, including
 * refusals of newer versions and broken input. Helpers read and write 32-bit ints and floats at
 * byte offsets computed from programLayout, so a test can patch a chunk in place and feed it back.
 * The fixture records three kinds of text event, and most tests drain the recorder with take()
 * before the step they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/bank/ProgramLayout.h"
#include "support/EventRecorder.h"
#include "support/TestProcessor.h"
#include "support/TestSink.h"

using namespace zb;
using namespace zb::test;

namespace
{

// The status texts expected when a bank or a preset from a newer version is refused.
const juce::String bankTooNew ("Unable to load bank. It has been saved with a newer version of the software.");
const juce::String presetTooNew ("Unable to load preset. It has been saved with a newer version of the software.");

// memcpy reads four bytes at any offset in the machine's byte order, with no alignment needed. The
// caller keeps offset + 4 within the block.
std::int32_t readInt (const juce::MemoryBlock& block, size_t offset)
{
    std::int32_t value;
    std::memcpy (&value, static_cast<const char*> (block.getData()) + offset, sizeof (value));
    return value;
}

void writeInt (juce::MemoryBlock& block, size_t offset, std::int32_t value)
{
    std::memcpy (static_cast<char*> (block.getData()) + offset, &value, sizeof (value));
}

float readFloat (const juce::MemoryBlock& block, size_t offset)
{
    float value;
    std::memcpy (&value, static_cast<const char*> (block.getData()) + offset, sizeof (value));
    return value;
}

void writeFloat (juce::MemoryBlock& block, size_t offset, float value)
{
    std::memcpy (static_cast<char*> (block.getData()) + offset, &value, sizeof (value));
}

// Where value `parameter` of program `program` sits in a bank chunk.
size_t bankValueOffset (int program, int parameter)
{
    // Skips the bank header and `program` whole records, then the record's header, then four bytes
    // per value. For example, program 3 starts at bankHeaderSize + 3 × recordSize.
    return (size_t) (programLayout::bankHeaderSize + program * programLayout::recordSize
                     + programLayout::valuesOffset + 4 * parameter);
}

size_t recordValueOffset (int parameter)
{
    // The same offset inside a single program chunk, which has no bank header.
    return (size_t) (programLayout::valuesOffset + 4 * parameter);
}

class ProcessorProgramTest : public ::testing::Test
{
protected:
    ProcessorProgramTest()
    {
        // Only these three text ids are recorded; other events pass unseen.
        for (const int id : { StringId::status, StringId::programNameChanged, StringId::programLoaded })
            recorder.listen (*processor.dispatcher, EventType::text, id);
    }

    // Returns a fresh copy of the whole-bank state on each call.
    juce::MemoryBlock bank()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    TestProcessor processor;
    EventRecorder recorder;
};

} // namespace

TEST_F (ProcessorProgramTest, StateChunksHaveTheirFixedSizesAndTheCurrentVersion)
{
    const auto whole = bank();
    // 78788 is sixteen times 4924 plus four bytes.
    ASSERT_EQ (whole.getSize(), 78788u);
    EXPECT_EQ (readInt (whole, 0), 5);
    // The first program record inside the bank carries the version as well.
    EXPECT_EQ (readInt (whole, programLayout::bankHeaderSize), 5);

    juce::MemoryBlock one;
    processor.getCurrentProgramStateInformation (one);
    ASSERT_EQ (one.getSize(), 4924u);
    EXPECT_EQ (readInt (one, 0), 5);
}

TEST_F (ProcessorProgramTest, ReadingTheStateStoresTheLiveValuesFirst)
{
    processor.setParameterValue (TestProcessor::mixIndex, 0.25f, false);
    processor.setParameterValue (TestProcessor::usedWaveIndex, 0.95f, false);

    const auto whole = bank();
    // Program 0's record holds the live Mix value, even though no program was stored explicitly.
    EXPECT_EQ (readFloat (whole, bankValueOffset (0, TestProcessor::mixIndex)), 0.25f);
    // Stored as 1.0, the step value of the 0.95 that was set.
    EXPECT_EQ (readFloat (whole, bankValueOffset (0, TestProcessor::usedWaveIndex)), 1.0f);

    juce::MemoryBlock one;
    processor.getCurrentProgramStateInformation (one);
    EXPECT_EQ (readFloat (one, recordValueOffset (TestProcessor::mixIndex)), 0.25f);
}

TEST_F (ProcessorProgramTest, SwitchingProgramsKeepsTheEditsOfTheProgramLeft)
{
    // Read before any edit, so this is program 3's stored Mix value.
    const float storedMixOfThree = readFloat (bank(), bankValueOffset (3, TestProcessor::mixIndex));

    processor.setParameterValue (TestProcessor::mixIndex, 0.25f, false);
    processor.setCurrentProgram (3);

    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), storedMixOfThree);

    processor.setCurrentProgram (0);
    // Leaving program 0 stored its edited Mix, so coming back finds 0.25.
    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), 0.25f);
}

TEST_F (ProcessorProgramTest, SelectingTheCurrentProgramRevertsToItsStoredValuesAndStoresNothing)
{
    const auto before = bank();
    const float storedMix = readFloat (before, bankValueOffset (0, TestProcessor::mixIndex));
    // The stored value must differ from 0.3, or the revert below would be invisible.
    ASSERT_NE (storedMix, 0.3f);

    processor.setParameterValue (TestProcessor::mixIndex, 0.3f, false);
    processor.continuousChanges.clear();
    processor.midiPorts().stepChanges.clear();
    // Clears every hook record, so only the revert's own changes are counted.
    processor.wave().pointChanges = 0;

    processor.setCurrentProgram (0);

    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), storedMix);

    // Only the one value that differed reached a hook.
    const auto changes = processor.continuousChanges.entries();
    ASSERT_EQ (changes.size(), 1u);
    EXPECT_EQ (changes[0].index, TestProcessor::mixIndex);
    EXPECT_EQ (processor.midiPorts().stepChanges.count(), 0);
    EXPECT_EQ (processor.wave().pointChanges.load(), 0);
    // The bank is identical byte for byte: reverting stores nothing.
    EXPECT_EQ (bank(), before);
}

TEST_F (ProcessorProgramTest, ProgramIndicesOutsideTheBankAreIgnored)
{
    processor.setParameterValue (TestProcessor::mixIndex, 0.25f, false);

    // One below the range, the first index past the 16 programs, and one far beyond.
    for (const int index : { -1, 16, 1000 })
    {
        processor.setCurrentProgram (index);
        processor.changeProgramName (index, "Nope");
        EXPECT_EQ (processor.getProgramName (index), juce::String());
    }

    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), 0.25f);
    // Renaming outside the bank posts no event.
    EXPECT_EQ (recorder.countOf (EventType::text, StringId::programNameChanged), 0);
}

TEST_F (ProcessorProgramTest, RenamingKeepsWholeCharactersOfTheFirst23Bytes)
{
    // 22 ASCII bytes, a 3-byte euro sign across the 23-byte limit, 5 more bytes: 30 in all.
    const auto name = juce::String::fromUTF8 ("Twenty-two bytes here!\xe2\x82\xac" "abcde");
    ASSERT_EQ (name.getNumBytesAsUTF8(), 30u);

    processor.changeProgramName (2, name);

    // The euro sign would cross the limit, so it is dropped whole rather than cut.
    EXPECT_EQ (processor.getProgramName (2), "Twenty-two bytes here!");

    const auto whole = bank();
    const char* field = static_cast<const char*> (whole.getData()) + programLayout::bankHeaderSize
                      + 2 * programLayout::recordSize + programLayout::nameOffset;
    // 24 bytes are compared: the 22 characters, then zero bytes filling the rest.
    EXPECT_EQ (std::memcmp (field, "Twenty-two bytes here!\0\0", 24), 0);

    // The event carries the full name as requested, not the cut one.
    const std::vector<RecordedEvent> expected = { textEvent (StringId::programNameChanged, name) };
    EXPECT_EQ (recorder.take(), expected);

    // A two-byte character that ends exactly at byte 23 stays.
    const auto fits = juce::String::fromUTF8 ("Twenty-one bytes here\xc3\xa9" "1234567");
    // 21 ASCII bytes plus the two-byte é make exactly 23.
    processor.changeProgramName (2, fits);
    EXPECT_EQ (processor.getProgramName (2), juce::String::fromUTF8 ("Twenty-one bytes here\xc3\xa9"));
}

TEST_F (ProcessorProgramTest, ABankChunkLoadsAndAppliesTheCurrentProgram)
{
    auto chunk = bank();
    writeFloat (chunk, bankValueOffset (0, TestProcessor::mixIndex), 0.125f);
    writeFloat (chunk, bankValueOffset (5, TestProcessor::mixIndex), 0.625f);
    // Drains events from the set-up, so only the load's events remain.
    recorder.take();

    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), 0.125f);
    // A single programLoaded event, with empty text.
    const std::vector<RecordedEvent> expected = { textEvent (StringId::programLoaded, {}) };
    EXPECT_EQ (recorder.take(), expected);

    processor.setCurrentProgram (5);
    // Program 5's patched value was kept in the bank and is applied on switching to it.
    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), 0.625f);
}

TEST_F (ProcessorProgramTest, ABankFromANewerVersionChangesNothing)
{
    processor.setParameterValue (TestProcessor::mixIndex, 0.25f, false);
    const auto before = bank();

    auto chunk = before;
    // Version 6, one past the version 5 written now.
    writeInt (chunk, 0, 6);
    writeFloat (chunk, bankValueOffset (0, TestProcessor::mixIndex), 0.75f);
    recorder.take();

    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), 0.25f);
    // The refused bank left the stored state unchanged byte for byte.
    EXPECT_EQ (bank(), before);
    const std::vector<RecordedEvent> expected = { textEvent (StringId::status, bankTooNew) };
    EXPECT_EQ (recorder.take(), expected);
}

TEST_F (ProcessorProgramTest, BrokenBankChunksAreRejectedWithTheSameText)
{
    const auto before = bank();
    // Carries version 5 but only seven bytes.
    const char tooShort[] = { 5, 0, 0, 0, 1, 2, 3 };

    processor.setStateInformation (tooShort, (int) sizeof (tooShort));
    processor.setStateInformation (nullptr, 78788);
    processor.setStateInformation (before.getData(), 0);
    processor.setStateInformation (before.getData(), -5);

    EXPECT_EQ (bank(), before);
    // Each of the four broken calls posts exactly one status text, and none loads anything.
    EXPECT_EQ (recorder.countOf (EventType::text, StringId::status), 4);
    EXPECT_EQ (recorder.countOf (EventType::text, StringId::programLoaded), 0);
}

TEST_F (ProcessorProgramTest, AProgramChunkLoadsIntoTheCurrentSlot)
{
    // The chunk comes from program 4, so the current slot is 4 when it loads.
    processor.setCurrentProgram (4);
    juce::MemoryBlock record;
    processor.getCurrentProgramStateInformation (record);
    writeFloat (record, recordValueOffset (TestProcessor::mixIndex), 0.375f);
    recorder.take();

    processor.setCurrentProgramStateInformation (record.getData(), (int) record.getSize());

    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), 0.375f);
    // The loaded value is also stored in slot 4 of the bank.
    EXPECT_EQ (readFloat (bank(), bankValueOffset (4, TestProcessor::mixIndex)), 0.375f);

    const std::vector<RecordedEvent> expected = {
        textEvent (StringId::programLoaded, {}),
        textEvent (StringId::status, "Loaded preset."),
    };
    // programLoaded comes first, then the status text.
    EXPECT_EQ (recorder.take(), expected);
}

TEST_F (ProcessorProgramTest, AProgramChunkFromANewerVersionChangesNothing)
{
    juce::MemoryBlock record;
    processor.getCurrentProgramStateInformation (record);
    writeInt (record, 0, 6);
    writeFloat (record, recordValueOffset (TestProcessor::mixIndex), 0.375f);
    const auto before = bank();
    recorder.take();

    processor.setCurrentProgramStateInformation (record.getData(), (int) record.getSize());

    // The patched value must not have arrived.
    EXPECT_NE (processor.getParameterValue (TestProcessor::mixIndex), 0.375f);
    EXPECT_EQ (bank(), before);
    const std::vector<RecordedEvent> expected = { textEvent (StringId::status, presetTooNew) };
    EXPECT_EQ (recorder.take(), expected);
}

// A stored value goes through the same setter as a host's: NaN counts as 0,
// infinities clamp to their end of the range.
TEST_F (ProcessorProgramTest, NotFiniteStoredValuesArriveClampedAndNaNAsZero)
{
    juce::MemoryBlock record;
    processor.getCurrentProgramStateInformation (record);
    writeFloat (record, recordValueOffset (TestProcessor::mixIndex), std::numeric_limits<float>::quiet_NaN());
    writeFloat (record, recordValueOffset (TestProcessor::usedWaveIndex), std::numeric_limits<float>::infinity());
    writeFloat (record, recordValueOffset (TestProcessor::reservedIndex), -std::numeric_limits<float>::infinity());

    processor.setCurrentProgramStateInformation (record.getData(), (int) record.getSize());

    // NaN arrives as 0.
    EXPECT_EQ (processor.getParameterValue (TestProcessor::mixIndex), 0.0f);
    // Positive infinity clamps to the top of the range.
    EXPECT_EQ (processor.getParameterValue (TestProcessor::usedWaveIndex), 1.0f);
    EXPECT_EQ (processor.getParameterValue (TestProcessor::reservedIndex), 0.0f);

    // Storing writes the values the parameters really hold.
    EXPECT_EQ (readFloat (bank(), bankValueOffset (0, TestProcessor::mixIndex)), 0.0f);
}

TEST_F (ProcessorProgramTest, AnOpenEditorHearsOfEveryLoadOnceBeforeItsValues)
{
    const auto wholeBank = bank();
    juce::MemoryBlock record;
    processor.getCurrentProgramStateInformation (record);

    const struct
    {
        const char* load;
        std::function<void()> run;
    } loads[] = {
        { "program switch", [&] { processor.setCurrentProgram (3); } },
        { "forced program load", [&] { processor.loadProgram (0, true); } },
        { "bank chunk", [&] { processor.setStateInformation (wholeBank.getData(), (int) wholeBank.getSize()); } },
        { "program chunk", [&] { processor.setCurrentProgramStateInformation (record.getData(), (int) record.getSize()); } },
    };

    TestSink sink;
    processor.setParameterSink (&sink);

    for (const auto& load : loads)
    {
        // Program 0 with "Mix" moved, so every load has a value to deliver.
        processor.setCurrentProgram (0);
        // Moves Mix away from program 0's stored value.
        processor.setParameterValue (TestProcessor::mixIndex, 0.0625f, false);
        sink.items.clear();

        load.run();

        const auto items = sink.items.entries();
        // At least the program-change item plus one value item.
        ASSERT_GE (items.size(), 2u) << load.load;
        // The program-change notice comes before any value.
        EXPECT_TRUE (items.front().programChange) << load.load;
        // Exactly one program-change item per load.
        EXPECT_EQ (std::count_if (items.begin(), items.end(), [] (const TestSink::Item& i) { return i.programChange; }), 1)
            << load.load;
    }

    // A load that is refused delivers nothing, so it announces nothing.
    auto newer = wholeBank;
    writeInt (newer, 0, 6);
    sink.items.clear();
    processor.setStateInformation (newer.getData(), (int) newer.getSize());
    // Nothing at all reaches the sink, not even a program-change item.
    EXPECT_EQ (sink.items.count(), 0);

    // Detached before the local sink goes out of scope.
    processor.setParameterSink (nullptr);
}
