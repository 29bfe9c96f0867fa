/*
 * Checks Document's chunk export and import, its value access and its program name handling. Bank
 * and program chunks must match the in-memory records byte for byte. A failed load must leave
 * every record unchanged, and a program chunk loads through conversion into only its own slot.
 * Names are read as UTF-8 of at most 24 bytes, with ill-formed bytes replaced, and are written
 * back whole-character within 23 bytes.
 */
#include "StoredBankBytes.h"

#include "engine/bank/Document.h"

#include <gtest/gtest.h>

namespace zb
{
namespace
{
    using namespace test;
    namespace layout = programLayout;

    class DocumentTest : public testing::Test
    {
    protected:
        // Zeroes the whole 24-byte name first, so the listed bytes are followed by zeros.
        void setNameBytes (int program, std::initializer_list<int> bytes)
        {
            auto& name = document.programData (program).name;
            std::memset (name, 0, sizeof (name));
            int i = 0;
            for (auto b : bytes)
                name[i++] = (char) b;
        }

        // Copies the bank chunk into Bytes so that two states can be compared with ==.
        Bytes bankBytes() const
        {
            juce::MemoryBlock block;
            document.getBankChunk (block);
            return Bytes (static_cast<const unsigned char*> (block.getData()),
                          static_cast<const unsigned char*> (block.getData()) + block.getSize());
        }

        // Each test gets a fresh Document.
        Document document;
    };

    TEST_F (DocumentTest, ChunksHaveExactlyTheCurrentLayout)
    {
        juce::MemoryBlock bank, program;
        document.getBankChunk (bank);
        document.getProgramChunk (program, 7);

        // 78,788 = 4 + 16 × 4,924: a version field followed by 16 records.
        ASSERT_EQ (bank.getSize(), 78788u);
        ASSERT_EQ (program.getSize(), 4924u);
        EXPECT_EQ (getInt32 (static_cast<const unsigned char*> (bank.getData())), 5);
        EXPECT_EQ (getInt32 (static_cast<const unsigned char*> (program.getData())), 5);
        EXPECT_EQ (0, std::memcmp (program.getData(), &document.programData (7), 4924));
        // Program 7 sits in the bank at offset 4 + 7 × 4,924, and its chunk is the same bytes.
        EXPECT_EQ (0, std::memcmp (static_cast<const char*> (bank.getData()) + 4 + 7 * 4924, program.getData(), 4924));
    }

    TEST_F (DocumentTest, ValuesAreTheRecordValues)
    {
        // Index 1223 is the last of the 1,224 values in a record.
        document.setValueAt (3, 1223, 0.25f);
        EXPECT_EQ (document.valueAt (3, 1223), 0.25f);
        EXPECT_EQ (document.programData (3).values[1223], 0.25f);

        const auto bank = bankBytes();
        EXPECT_EQ (value (recordIn (bank, 3, layout::recordSize), 1223), 0.25f);
    }

    TEST_F (DocumentTest, BankChunkRoundTripsThroughLoad)
    {
        document.setValueAt (0, 5, 0.125f);
        document.setProgramName (9, "Round trip");
        const auto saved = bankBytes();

        Document other;
        // A version 5 bank loads without change, so saving it again must give back the same bytes.
        ASSERT_TRUE (other.loadBankChunk (saved.data(), (std::int64_t) saved.size()));
        juce::MemoryBlock block;
        other.getBankChunk (block);
        EXPECT_EQ (0, std::memcmp (block.getData(), saved.data(), saved.size()));
        EXPECT_EQ (other.programName (9), "Round trip");
    }

    TEST_F (DocumentTest, FailedLoadsLeaveTheDocumentAsItWas)
    {
        const auto before = bankBytes();
        auto newer = makeBank (5);
        putInt32 (newer.data(), 6);
        auto newerRecord = makeRecord (5, "Newer", 0.0f);
        putInt32 (newerRecord.data(), 6);
        const auto shortBank = makeBank (2);

        // A version 6 bank is newer than any known layout.
        EXPECT_FALSE (document.loadBankChunk (newer.data(), (std::int64_t) newer.size()));
        // One byte short of the version 2 layout.
        EXPECT_FALSE (document.loadBankChunk (shortBank.data(), (std::int64_t) shortBank.size() - 1));
        EXPECT_FALSE (document.loadProgramChunk (newerRecord.data(), (std::int64_t) newerRecord.size(), 4));
        // The temporary record lives until the end of the full expression, so its data pointer
        // stays valid during the call. Slots 16 and -1 lie outside 0 to 15.
        EXPECT_FALSE (document.loadProgramChunk (makeRecord (5, "x", 0.0f).data(), 4924, 16));
        EXPECT_FALSE (document.loadProgramChunk (makeRecord (5, "x", 0.0f).data(), 4924, -1));
        // None of the five failures may change any byte of the bank.
        EXPECT_EQ (bankBytes(), before);
    }

    TEST_F (DocumentTest, ProgramChunkOfAnOlderVersionIsConvertedIntoItsSlot)
    {
        auto record = makeRecord (2, "Old preset", 0.0f);
        setValue (record.data(), 0, 9.0f);
        const auto before = bankBytes();

        ASSERT_TRUE (document.loadProgramChunk (record.data(), (std::int64_t) record.size(), 6));
        // The slot takes the converted record, labelled with the current version.
        EXPECT_EQ (document.programData (6).version, 5);
        EXPECT_EQ (document.programName (6), "Old preset");
        EXPECT_EQ (document.valueAt (6, 0), 0.5f);   // raw step 9 of 18
        // Value 16 is set to 1 by the 4 to 5 step, whatever the old record held.
        EXPECT_EQ (document.valueAt (6, 16), 1.0f);

        const auto after = bankBytes();
        // Only slot 6 may differ from the bank before the load.
        for (int i = 0; i < 16; ++i)
        {
            const bool same = std::memcmp (recordIn (after, i, layout::recordSize), recordIn (before, i, layout::recordSize), 4924) == 0;
            EXPECT_EQ (same, i != 6) << i;
        }
    }

    //==========================================================================
    struct NameCase
    {
        const char* what;
        std::vector<int> bytes;
        const char32_t* expected;
    };

    // Reading stops at the first zero or at 24 bytes. Each ill-formed byte becomes U+FFFD, which
    // is why an overlong pair gives two replacements and a surrogate gives three. A truncated
    // sequence such as E2 82 before a zero gives a single replacement.
    TEST_F (DocumentTest, NamesReadAtMost24BytesAndReplaceIllFormedUtf8)
    {
        const NameCase cases[] = {
            { "empty", { 0, 'x' }, U"" },
            { "ascii up to the zero", { 'A', 'b', 0, 'z' }, U"Ab" },
            { "two- and three-byte characters", { 0xc3, 0xa9, 0xe2, 0x82, 0xac }, U"\u00e9\u20ac" },
            { "four-byte character", { 0xf0, 0x9f, 0x8e, 0xb5 }, U"\U0001f3b5" },
            { "lone continuation byte", { 'a', 0x80, 'b' }, U"a\ufffdb" },
            { "filler bytes", { 0xcc, 0xcc }, U"\ufffd\ufffd" },
            { "lead byte cut by the zero", { 'a', 0xe2, 0x82, 0 }, U"a\ufffd" },
            { "lead byte cut by an ascii byte", { 0xe2, 'x' }, U"\ufffdx" },
            { "overlong form", { 0xc0, 0xaf }, U"\ufffd\ufffd" },
            { "surrogate", { 0xed, 0xa0, 0x80 }, U"\ufffd\ufffd\ufffd" },
            { "above U+10FFFF", { 0xf4, 0x90, 0x80, 0x80 }, U"\ufffd\ufffd\ufffd\ufffd" },
            { "invalid lead byte", { 0xff, 'a' }, U"\ufffda" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            auto& name = document.programData (2).name;
            // Clears the field so bytes from the previous case cannot trail into this one.
            std::memset (name, 0, sizeof (name));
            for (size_t i = 0; i < c.bytes.size(); ++i)
                name[i] = (char) c.bytes[i];

            EXPECT_EQ (document.programName (2), juce::String (juce::CharPointer_UTF32 ((const juce::juce_wchar*) c.expected)));
        }
    }

    TEST_F (DocumentTest, NameReadStopsAtTheEndOfItsField)
    {
        // 23 letters and the lead byte of a three-byte character; the values
        // that follow the field begin with the two bytes that would complete it.
        auto& record = document.programData (4);
        std::memset (record.name, 'n', 23);
        record.name[23] = (char) 0xe2;
        const unsigned char tail[4] = { 0x82, 0xac, 0x00, 0x00 };
        std::memcpy (&record.values[0], tail, 4);

        const auto name = document.programName (4);
        // 23 letters plus one replacement character: the value bytes after the field are not used
        // to complete the sequence.
        EXPECT_EQ (name.length(), 24);
        EXPECT_EQ (name.getLastCharacter(), (juce::juce_wchar) 0xfffd);

        // A full 24-byte name with no terminating zero is still read, ending at the field's end.
        std::memset (record.name, 'x', 24);
        EXPECT_EQ (document.programName (4), juce::String::repeatedString ("x", 24));
    }

    // At most 23 bytes are stored, and a character that would cross that limit is dropped whole.
    // Thirty ASCII letters keep 23. Twenty-two letters followed by é would need 24 bytes, so é is
    // dropped. Twenty letters followed by € need exactly 23, so € is kept.
    TEST_F (DocumentTest, SetNameKeepsWholeCharactersWithin23Bytes)
    {
        const struct { const char* what; juce::String name; const char* stored; } cases[] = {
            { "short", "Tight", "Tight" },
            { "30 ascii bytes", "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvw" },
            { "two-byte character at bytes 22 and 23",
              juce::String ("abcdefghijklmnopqrstuv") + juce::String::charToString (0xe9), "abcdefghijklmnopqrstuv" },
            { "three-byte character ending at byte 23",
              juce::String ("abcdefghijklmnopqrst") + juce::String::charToString (0x20ac),
              "abcdefghijklmnopqrst\xe2\x82\xac" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Pre-filling with 0x55 shows that the bytes after the stored name are reset to zero.
            std::memset (document.programData (1).name, 0x55, 24);
            document.setProgramName (1, c.name);

            char expected[24] = {};
            std::memcpy (expected, c.stored, std::strlen (c.stored));
            EXPECT_EQ (0, std::memcmp (document.programData (1).name, expected, 24));
            EXPECT_EQ (document.programName (1), juce::String::fromUTF8 (c.stored));
        }
    }

    TEST_F (DocumentTest, NamesOfProgramsOutside0To15AreIgnored)
    {
        const auto before = bankBytes();
        // Indices 16 and -1 fall outside the 16 programs. Setting a name there must write nothing,
        // and reading one gives an empty string.
        document.setProgramName (16, "Nope");
        document.setProgramName (-1, "Nope");
        EXPECT_EQ (document.programName (16), juce::String());
        EXPECT_EQ (document.programName (-1), juce::String());
        EXPECT_EQ (bankBytes(), before);
    }
}
} // namespace zb
