/*
 * Checks DocumentConverter by feeding it bank and program bytes and inspecting what it writes.
 * Each source is first copied into a heap block of exactly the size passed, and each destination
 * is pre-filled with a known byte and followed by a guard. This lets a test see over-reads, stray
 * writes and writes past the expected layout. The suites cover how size and version are validated,
 * the per-step value rules, name padding, records inside a bank that cannot be converted, and how
 * version labels are rewritten. Expected sizes follow from the layouts: 4,924-byte records for
 * versions 4 and 5, 2,524-byte records for older ones, and a 4-byte version field ahead of the
 * records in a bank.
 */
#include "StoredBankBytes.h"

#include "engine/bank/DocumentConverter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

namespace zb
{
namespace
{
    using namespace test;
    namespace layout = programLayout;

    // Fill byte for every Destination. A byte still equal to it was not written by the converter.
    constexpr unsigned char untouched = 0xa5;

    // A destination filled with a pattern and a guard behind the layout, so a
    // failed conversion that writes anything, or a write past the layout, shows.
    struct Destination
    {
        // The buffer is the layout size plus 64 guard bytes, all set to the fill byte. The cast to
        // size_t happens before the addition.
        explicit Destination (int layoutSize) : size (layoutSize), bytes ((size_t) layoutSize + 64, untouched) {}

        // Used after a failed conversion: it checks the whole buffer, guard included, so any
        // partial write counts as a failure.
        bool isUntouched() const
        {
            return std::all_of (bytes.begin(), bytes.end(), [] (unsigned char b) { return b == untouched; });
        }

        // Checks only the 64 bytes past size, so a successful conversion may fill the layout but
        // must not run beyond it.
        bool guardIntact() const
        {
            return std::all_of (bytes.begin() + size, bytes.end(), [] (unsigned char b) { return b == untouched; });
        }

        unsigned char* data() { return bytes.data(); }
        // Locates program i with the current record size, so it only makes sense on a destination
        // that holds a converted bank.
        const unsigned char* record (int i) const { return recordIn (bytes, i, layout::recordSize); }

        int size;
        Bytes bytes;
    };

    // The source in a heap block of exactly its size, so that AddressSanitizer
    // reports any read past it.
    std::unique_ptr<unsigned char[]> exactCopy (const Bytes& source, size_t size)
    {
        // One byte is allocated even for size 0, so the empty case still passes a real pointer.
        // make_unique of an array value-initialises it, so bytes past the copied prefix are zero.
        auto copy = std::make_unique<unsigned char[]> (std::max<size_t> (size, 1));
        // Copies only the first size bytes, so a size shorter than the source hands the converter
        // a truncated buffer.
        std::memcpy (copy.get(), source.data(), std::min (size, source.size()));
        return copy;
    }

    // The copy lives until the call returns, and its length equals the size argument. Any read the
    // converter makes beyond that size lands outside the allocation.
    bool convertBank (const Bytes& source, size_t size, Destination& destination)
    {
        const auto copy = exactCopy (source, size);
        return DocumentConverter().convertBank (copy.get(), (std::int64_t) size, destination.data());
    }

    // Same as the bank helper, plus the target version the record should reach.
    bool convertProgram (const Bytes& source, size_t size, Destination& destination, int target)
    {
        const auto copy = exactCopy (source, size);
        return DocumentConverter().convertProgram (copy.get(), (std::int64_t) size, destination.data(), target);
    }

    //==========================================================================
    struct BankSizeCase
    {
        const char* what;
        // Written over the first four bytes of the source, even when it names no known layout.
        std::int32_t version;
        // Number of bytes handed to the converter; the source is padded with zeros if it is
        // shorter.
        int size;
        bool converts;
    };

    class BankSize : public testing::TestWithParam<BankSizeCase> {};

    TEST_P (BankSize, IsCheckedAgainstTheLayoutOfItsVersion)
    {
        const auto& c = GetParam();
        // Unknown versions get a version 5 body, so only the version field decides the outcome.
        auto source = makeBank (layout::isKnownVersion (c.version) ? c.version : 5);
        // Grows the source to at least c.size bytes. The 80,000-byte case therefore carries zero
        // bytes beyond the 78,788-byte layout.
        source.resize (std::max<size_t> (source.size(), (size_t) c.size));
        putInt32 (source.data(), c.version);

        Destination destination (layout::bankSize);
        EXPECT_EQ (convertBank (source, (size_t) c.size, destination), c.converts);

        if (c.converts)
        {
            // Whatever the source version, a converted bank starts with version 5.
            EXPECT_EQ (getInt32 (destination.data()), 5);
            EXPECT_TRUE (destination.guardIntact());
        }
        else
        {
            EXPECT_TRUE (destination.isUntouched());
        }
    }

    // Required sizes are 78,788 = 4 + 16 × 4,924 for versions 4 and 5, 40,388 = 4 + 16 × 2,524 for
    // versions 2 and 3, and 20,196 = 4 + 8 × 2,524 for versions 0 and 1. Sizes of 3 and 0 fail
    // before a version can be read. A bare 4-byte version field fails against every layout.
    INSTANTIATE_TEST_SUITE_P (Converter, BankSize, testing::Values (
        BankSizeCase { "version 5, exact", 5, 78788, true },
        BankSizeCase { "version 5, one byte short", 5, 78787, false },
        BankSizeCase { "version 5, longer", 5, 80000, true },
        BankSizeCase { "version 4, exact", 4, 78788, true },
        BankSizeCase { "version 4, one byte short", 4, 78787, false },
        BankSizeCase { "version 3, exact", 3, 40388, true },
        BankSizeCase { "version 2, one byte short", 2, 40387, false },
        BankSizeCase { "version 1, exact", 1, 20196, true },
        BankSizeCase { "version 0, one byte short", 0, 20195, false },
        BankSizeCase { "version 6", 6, 78788, false },
        BankSizeCase { "version -1", -1, 78788, false },
        BankSizeCase { "version INT_MAX", INT_MAX, 78788, false },
        BankSizeCase { "version field only", 5, 4, false },
        BankSizeCase { "less than a version field", 0, 3, false },
        BankSizeCase { "empty", 0, 0, false }));

    //==========================================================================
    TEST (Converter, CopiesAVersion5BankByteForByte)
    {
        const auto source = makeBank (5);
        Destination destination (layout::bankSize);

        ASSERT_TRUE (convertBank (source, source.size(), destination));
        // A version 5 bank already has the current layout, so the output must match the input
        // exactly.
        EXPECT_EQ (0, std::memcmp (destination.data(), source.data(), source.size()));
    }

    TEST (Converter, ReadsAnUnalignedSource)
    {
        const auto bank = makeBank (2);
        // Placing the bank three bytes into the buffer puts its 32-bit fields off alignment. The
        // converter must read them bytewise and give the same result.
        Bytes shifted (bank.size() + 3);
        std::memcpy (shifted.data() + 3, bank.data(), bank.size());

        Destination aligned (layout::bankSize), unaligned (layout::bankSize);
        ASSERT_TRUE (DocumentConverter().convertBank (bank.data(), (std::int64_t) bank.size(), aligned.data()));
        ASSERT_TRUE (DocumentConverter().convertBank (shifted.data() + 3, (std::int64_t) bank.size(), unaligned.data()));
        // Compares the whole buffers, guard included, so both runs must also write the same
        // extent.
        EXPECT_EQ (aligned.bytes, unaligned.bytes);
    }

    // A version 1 bank holds 8 records of 2,524 bytes. The result has 16 records, and records 8 to
    // 15 must be byte copies of 0 to 7.
    TEST (Converter, Version1BankBecomes16ProgramsWithTheSecondEightCopyingTheFirst)
    {
        const auto source = makeBank (1);
        Destination destination (layout::bankSize);
        ASSERT_TRUE (convertBank (source, source.size(), destination));

        for (int i = 0; i < 8; ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (0, std::memcmp (destination.record (i), destination.record (i + 8), layout::recordSize));
            EXPECT_EQ (getInt32 (destination.record (i)), 5);
            EXPECT_STREQ ((const char*) destination.record (i) + layout::nameOffset, ("Program " + std::to_string (i)).c_str());
            // Value 100 of record i was i + 100/4096; no step touches it.
            EXPECT_EQ (value (destination.record (i), 100), (float) i + 100.0f / 4096.0f);
        }
    }

    //==========================================================================
    // One value through the steps from `from` to `to`.
    struct ValueCase
    {
        const char* what;
        // The source record is built at version from, converted to version to, and the value at
        // index is inspected.
        int from, to, index;
        float before;
        // Compared as bits rather than as floats, so the rounding of a quotient must match
        // exactly.
        std::uint32_t afterBits;
    };

    class ValueStep : public testing::TestWithParam<ValueCase> {};

    TEST_P (ValueStep, FollowsTheRuleOfItsStep)
    {
        const auto& c = GetParam();
        // Every value starts at 0.25 before the value under test is overwritten.
        auto source = makeRecord (c.from, "Step", 0.25f);
        setValue (source.data(), c.index, c.before);

        // Sized for the target's layout, so guardIntact also catches writes past a smaller older
        // record.
        Destination destination (layout::recordSizeOf (c.to));
        ASSERT_TRUE (convertProgram (source, source.size(), destination, c.to));
        EXPECT_EQ (getInt32 (destination.data()), c.to);
        EXPECT_EQ (bitsOf (value (destination.data(), c.index)), c.afterBits)
            << "value " << c.index << " is " << value (destination.data(), c.index);
        EXPECT_TRUE (destination.guardIntact());
    }

    // Expected bit patterns are the nearest float32 to the exact quotient:
    // 2/3 = 0x3F2AAAAB, 3/7 = 0x3EDB6DB7, 1/17 = 0x3D70F0F1, 5/13 = 0x3EC4EC4F;
    // 0.7 = 0x3F333333, 0.35 = 0x3EB33333, 0.1 = 0x3DCCCCCD, 1.0 = 0x3F800000.
    INSTANTIATE_TEST_SUITE_P (Converter, ValueStep, testing::Values (
        ValueCase { "0->1 changes nothing", 0, 1, 4, 0.7f, 0x3F333333 },
        ValueCase { "1->2 clears the speed type", 1, 2, 4, 0.7f, 0 },
        ValueCase { "1->2 clears the speed", 1, 2, 5, 0.7f, 0 },
        ValueCase { "2->3 Loop Length step 12", 2, 3, 0, 12.0f, 0x3F2AAAAB },
        ValueCase { "2->3 Used Wave step 1", 2, 3, 1, 1.0f, 0x3DCCCCCD },
        ValueCase { "2->3 Visible Wave step 7", 2, 3, 2, 7.0f, 0x3F333333 },
        ValueCase { "2->3 value 3 step 2", 2, 3, 3, 2.0f, 0x3F2AAAAB },
        ValueCase { "2->3 two-way speed type halved", 2, 3, 4, 0.7f, 0x3EB33333 },
        ValueCase { "2->3 Speed kept", 2, 3, 5, 0.7f, 0x3F333333 },
        ValueCase { "3->4 point 20 of wave 10 kept", 3, 4, 623, 0.7f, 0x3F333333 },
        ValueCase { "4->5 speed type 0.5 is Fixed Synced", 4, 5, 4, 0.5f, 0x3EDB6DB7 },
        ValueCase { "4->5 speed type 0.49999 is Fixed Synced", 4, 5, 4, 0.49999f, 0x3EDB6DB7 },
        ValueCase { "4->5 speed type 0.4999 is Beat Synced", 4, 5, 4, 0.4999f, 0 },
        ValueCase { "4->5 speed type 1.0 (its last step) is Fixed Synced", 4, 5, 4, 1.0f, 0x3EDB6DB7 },
        ValueCase { "4->5 speed type 0.99999 is Fixed Synced", 4, 5, 4, 0.99999f, 0x3EDB6DB7 },
        ValueCase { "4->5 speed type NaN is Beat Synced", 4, 5, 4, std::nanf (""), 0 },
        ValueCase { "4->5 speed type -1 is Beat Synced", 4, 5, 4, -1.0f, 0 },
        ValueCase { "4->5 value 3 whatever it was", 4, 5, 3, 0.2f, 0x3F800000 },
        ValueCase { "4->5 Midi In from the host", 4, 5, 8, 0.7f, 0 },
        ValueCase { "4->5 Midi In Channel 1", 4, 5, 9, 0.7f, 0x3D70F0F1 },
        ValueCase { "4->5 Midi In Octave", 4, 5, 10, 0.7f, 0 },
        ValueCase { "4->5 Midi In Note", 4, 5, 11, 0.7f, 0 },
        ValueCase { "4->5 Oscilloscope Zoom", 4, 5, 14, 0.7f, 0x3EC4EC4F },
        ValueCase { "4->5 Mix fully processed", 4, 5, 16, 0.2f, 0x3F800000 },
        ValueCase { "4->5 value 15 kept", 4, 5, 15, 0.7f, 0x3F333333 },
        ValueCase { "0->5 Loop Length step 12", 0, 5, 0, 12.0f, 0x3F2AAAAB },
        ValueCase { "0->5 two-way speed type lost at 1->2", 0, 5, 4, 1.0f, 0 },
        ValueCase { "2->5 two-way speed type 1 is Fixed Synced", 2, 5, 4, 1.0f, 0x3EDB6DB7 }));

    TEST (Converter, Step3To4KeepsPoints1To20AndAddsUnusedPoints21To40)
    {
        // A version 3 record has 624 values (2,524 = 4 + 24 + 624 × 4). The version 4 record has
        // 1,224 (4,924 = 4 + 24 + 1,224 × 4).
        const auto source = makeRecord (3, "Wider", 0.0f);
        Destination destination (layout::recordSize);
        ASSERT_TRUE (convertProgram (source, source.size(), destination, 4));

        // Values 5 to 623 are copied unchanged.
        for (int i = 5; i < 624; ++i)
            ASSERT_EQ (value (destination.data(), i), value (source.data(), i)) << "value " << i;

        // The 600 values added by this step must start at zero.
        for (int i = 624; i < 1224; ++i)
            ASSERT_EQ (value (destination.data(), i), 0.0f) << "value " << i;
    }

    //==========================================================================
    struct RecordCase
    {
        const char* what;
        std::int32_t version;
        // As with banks, the source is zero-padded up to this many bytes.
        int size;
        int target;
        bool converts;
    };

    class RecordVersion : public testing::TestWithParam<RecordCase> {};

    TEST_P (RecordVersion, IsConvertedOnlyForwardsAndOnlyFromAKnownLayout)
    {
        const auto& c = GetParam();
        // Same trick as for banks: an unknown version gets a version 5 body, and then only the
        // header changes.
        auto source = makeRecord (layout::isKnownVersion (c.version) ? c.version : 5, "Record", 0.5f);
        source.resize (std::max<size_t> (source.size(), (size_t) c.size));
        putInt32 (source.data(), c.version);

        Destination destination (layout::recordSize);
        EXPECT_EQ (convertProgram (source, (size_t) c.size, destination, c.target), c.converts);

        if (c.converts)
        {
            EXPECT_EQ (getInt32 (destination.data()), c.target);
            // Only the target's record size may be written. A version 2 target leaves everything
            // past 2,524 bytes at the fill byte.
            EXPECT_TRUE (std::all_of (destination.bytes.begin() + layout::recordSizeOf (c.target), destination.bytes.end(),
                                      [] (unsigned char b) { return b == untouched; }));
        }
        else
        {
            EXPECT_TRUE (destination.isUntouched());
        }
    }

    // Versions 0 to 3 need 2,524 bytes and versions 4 and 5 need 4,924. A version 4 header in
    // 2,524 bytes is therefore rejected. A target equal to the record's own version is accepted,
    // while an older or unreachable target is rejected.
    INSTANTIATE_TEST_SUITE_P (Converter, RecordVersion, testing::Values (
        RecordCase { "version 0 record to 5", 0, 2524, 5, true },
        RecordCase { "version 3 record one byte short", 3, 2523, 5, false },
        RecordCase { "version 4 record to 5", 4, 4924, 5, true },
        RecordCase { "version 4 record in 2,524 bytes", 4, 2524, 5, false },
        RecordCase { "version 5 record copied", 5, 4924, 5, true },
        RecordCase { "version 5 record one byte short", 5, 4923, 5, false },
        RecordCase { "version 2 record kept at 2", 2, 2524, 2, true },
        RecordCase { "version 6 record", 6, 4924, 5, false },
        RecordCase { "version -1 record", -1, 4924, 5, false },
        RecordCase { "version INT_MIN record", INT_MIN, 4924, 5, false },
        RecordCase { "target 6 (no step reaches it)", 4, 4924, 6, false },
        RecordCase { "target 6 from version 5", 5, 4924, 6, false },
        RecordCase { "target older than the record", 3, 2524, 2, false },
        RecordCase { "target -1", 0, 2524, -1, false },
        RecordCase { "only a version field", 0, 4, 5, false },
        RecordCase { "less than a version field", 0, 3, 5, false }));

    TEST (Converter, RejectsNegativeSizesAndReadsOnlyTheLayoutOfHugeOnes)
    {
        const auto bank = makeBank (3);
        const auto record = makeRecord (1, "Huge", 0.0f);

        // Negative sizes, including INT64_MIN, must be rejected before anything is read or
        // written.
        for (const std::int64_t size : { std::int64_t (-1), std::int64_t (INT_MIN), std::int64_t (INT64_MIN) })
        {
            Destination destination (layout::bankSize);
            EXPECT_FALSE (DocumentConverter().convertBank (bank.data(), size, destination.data()));
            EXPECT_FALSE (DocumentConverter().convertProgram (record.data(), size, destination.data(), 5));
            EXPECT_TRUE (destination.isUntouched());
        }

        for (const std::int64_t size : { std::int64_t (INT_MAX), std::int64_t (INT64_MAX) })
        {
            // Each source is exactly its layout's length, so a huge claimed size passes only if
            // the converter reads no further than the version's layout.
            const auto exactBank = exactCopy (bank, bank.size());
            const auto exactRecord = exactCopy (record, record.size());
            Destination destination (layout::bankSize);
            EXPECT_TRUE (DocumentConverter().convertBank (exactBank.get(), size, destination.data()));
            EXPECT_TRUE (DocumentConverter().convertProgram (exactRecord.get(), size, destination.data(), 5));
        }
    }

    TEST (Converter, RejectsNullPointers)
    {
        const auto bank = makeBank (5);
        Destination destination (layout::bankSize);
        // Each null source or destination fails, and no partial write happens.
        EXPECT_FALSE (DocumentConverter().convertBank (nullptr, 78788, destination.data()));
        EXPECT_FALSE (DocumentConverter().convertProgram (nullptr, 4924, destination.data(), 5));
        EXPECT_FALSE (DocumentConverter().convertBank (bank.data(), 78788, nullptr));
        EXPECT_TRUE (destination.isUntouched());
    }

    //==========================================================================
    TEST (Converter, ConvertedNamesAreZeroPaddedWhileACopiedRecordKeepsItsNameBytes)
    {
        // The field reads "Short", a zero, leftover old text, another zero, and then 0xcc filler
        // bytes.
        const unsigned char field[24] = { 'S', 'h', 'o', 'r', 't', 0, 'o', 'l', 'd', ' ', 't', 'e', 'x', 't', 0,
                                          0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc };
        // Aggregate initialisation zero-fills the remaining 19 bytes.
        const unsigned char padded[24] = { 'S', 'h', 'o', 'r', 't' };

        for (int version = 0; version <= 5; ++version)
        {
            SCOPED_TRACE (version);
            auto source = makeRecord (version, "", 0.0f);
            std::memcpy (source.data() + layout::nameOffset, field, 24);

            Destination destination (layout::recordSize);
            ASSERT_TRUE (convertProgram (source, source.size(), destination, 5));
            // Version 5 records are copied whole with their leftover bytes. Every converted
            // version keeps only the bytes up to the first zero and zero-fills the rest.
            EXPECT_EQ (0, std::memcmp (destination.data() + layout::nameOffset, version == 5 ? field : padded, 24));
        }
    }

    TEST (Converter, NameFillingAll24BytesIsKeptWhole)
    {
        // Exactly 24 letters with no terminating zero. The conversion must not cut the last byte
        // to make room for one.
        const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWX";
        const auto source = makeRecord (2, name, 0.0f);

        Destination destination (layout::recordSize);
        ASSERT_TRUE (convertProgram (source, source.size(), destination, 5));
        EXPECT_EQ (0, std::memcmp (destination.data() + layout::nameOffset, name.data(), 24));
    }

    //==========================================================================
    // Records inside a bank that cannot be converted to the step's version.
    struct BadRecordCase
    {
        const char* what;
        int bankVersion;
        // Written into record 3's version field, replacing the value makeBank put there.
        std::int32_t recordVersion;
        // True when the slot is emptied at an earlier step and still passes through the later
        // ones, ending with the 4 to 5 defaults.
        bool laterStepsConvertTheEmptySlot;
    };

    class BadRecordInBank : public testing::TestWithParam<BadRecordCase> {};

    TEST_P (BadRecordInBank, LeavesItsSlotEmptyAndTheBankStillLoads)
    {
        const auto& c = GetParam();
        // Record size of the bank's own version, so the bad version lands in the right slot.
        const int size = layout::recordSizeOf (c.bankVersion);
        auto source = makeBank (c.bankVersion);
        putInt32 (recordIn (source, 3, size), c.recordVersion);

        Destination destination (layout::bankSize);
        ASSERT_TRUE (convertBank (source, source.size(), destination));

        const auto* bad = destination.record (3);
        EXPECT_EQ (getInt32 (bad), 5);
        // The emptied slot has a zero first name byte, so its name reads as empty.
        EXPECT_EQ (bad[layout::nameOffset], 0);

        for (int i = 0; i < layout::parameterCount; ++i)
        {
            // A slot emptied before the last step holds a zero record of
            // version 0, which the later steps convert like any other.
            float expected = 0.0f;

            if (c.laterStepsConvertTheEmptySlot)
            {
                // These match the 4 to 5 rules in ValueStep applied to zeros: values 3 and 16
                // become 1, Midi In Channel becomes 1/17, and Oscilloscope Zoom becomes 5/13. A
                // speed type of 0 stays Beat Synced, which is 0.
                if (i == 3 || i == 16) expected = 1.0f;
                if (i == 9) expected = 1.0f / 17.0f;
                if (i == 14) expected = 5.0f / 13.0f;
            }

            ASSERT_EQ (value (bad, i), expected) << "value " << i;
        }

        // Its neighbours convert as usual.
        EXPECT_STREQ ((const char*) destination.record (2) + layout::nameOffset, "Program 2");
        EXPECT_STREQ ((const char*) destination.record (4) + layout::nameOffset, "Program 4");
        // Neighbouring records keep their fixture values, so one bad slot does not shift or spoil
        // the others.
        EXPECT_EQ (value (destination.record (4), 30), 4.0f + 30.0f / 4096.0f);
    }

    // A version 4 header does not fit a 2,524-byte slot, and a version 3 record is newer than the
    // step converting a version 1 bank. A version 9 record in a version 4 bank is emptied only at
    // the last step, so all its values stay zero.
    INSTANTIATE_TEST_SUITE_P (Converter, BadRecordInBank, testing::Values (
        BadRecordCase { "version 7 in a version 2 bank", 2, 7, true },
        BadRecordCase { "version -1 in a version 2 bank", 2, -1, true },
        BadRecordCase { "version 4 in a version 2 bank's short slot", 2, 4, true },
        BadRecordCase { "version 3 in a version 1 bank (newer than the step)", 1, 3, true },
        BadRecordCase { "version 9 in a version 4 bank", 4, 9, false }));

    TEST (Converter, OlderRecordsInANewerBankAreConvertedFromTheirOwnVersion)
    {
        auto source = makeBank (4);
        const auto old = makeRecord (2, "Older", 0.0f);
        auto* slot = recordIn (source, 5, layout::recordSize);
        // Filling the slot with 0x77 first makes any read past the version 2 record's 2,524 bytes
        // show up as a non-zero value.
        std::memset (slot, 0x77, layout::recordSize);
        std::memcpy (slot, old.data(), old.size());
        // Raw Loop Length step 9, which the version 2 rule divides by 18.
        setValue (slot, 0, 9.0f);

        Destination destination (layout::bankSize);
        ASSERT_TRUE (convertBank (source, source.size(), destination));
        // 9 / 18: the version 2 rule, and the slot's bytes past 2,524 are not read.
        EXPECT_EQ (value (destination.record (5), 0), 0.5f);
        EXPECT_EQ (value (destination.record (5), 624), 0.0f);
    }

    TEST (Converter, EveryRecordOfALoadedBankCarriesTheCurrentVersion)
    {
        auto source = makeBank (5);
        putInt32 (recordIn (source, 0, layout::recordSize), 0);
        putInt32 (recordIn (source, 1, layout::recordSize), 2);
        // Record versions 0, 2 and -7 inside a version 5 bank would each mean a different
        // conversion if read as their own.
        putInt32 (recordIn (source, 2, layout::recordSize), -7);

        Destination destination (layout::bankSize);
        ASSERT_TRUE (convertBank (source, source.size(), destination));

        for (int i = 0; i < layout::programCount; ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (getInt32 (destination.record (i)), 5);
            // Apart from the version label the bank is taken as it is.
            EXPECT_EQ (0, std::memcmp (destination.record (i) + 4, recordIn (source, i, layout::recordSize) + 4,
                                       layout::recordSize - 4));
        }

        // So a record exported on its own loads back unchanged instead of being
        // divided again by the version 2 rules.
        Destination reloaded (layout::recordSize);
        // Exports record 1 as if it stood alone and loads it back at version 5.
        ASSERT_TRUE (DocumentConverter().convertProgram (destination.record (1), layout::recordSize, reloaded.data(), 5));
        EXPECT_EQ (0, std::memcmp (reloaded.data(), destination.record (1), layout::recordSize));
    }
}
} // namespace zb
