/*
 * Feeds bank and program chunks to DocumentConverter and checks that each one converts exactly
 * when convertible() predicts it should. The seeds are a bank and a record of each version from 0
 * to 5, plus the factory bank. The tests truncate them, overwrite the version field of a whole
 * chunk or of single records, flip bits, and hand over claimed sizes that differ from the real
 * ones. convert() runs every case and checks the rules any outcome must keep.
 */
#include "StoredBankBytes.h"

#include "engine/bank/Document.h"
#include "engine/bank/DocumentConverter.h"
#include "engine/bank/FactoryBank.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

// Damaged and made-up chunks of every kind: truncated, bit-flipped, with every
// version field and with sizes that lie. Each source sits in a heap block of
// exactly its size, so the sanitizer build catches any read outside it; the
// destination carries a pattern and a guard, so any write on failure, or past
// the layout on success, shows. Long random runs are the fuzzer's job
// (tests/fuzz); this is the quick, repeatable part.

namespace zb
{
namespace
{
    using namespace test;
    namespace layout = programLayout;

    // The destination's fill byte. Any byte still equal to it counts as unwritten.
    constexpr unsigned char pattern = 0x5a;
    // Extra bytes beyond the largest layout, so a write just past a full bank shows too.
    constexpr int guard = 32;

    struct Outcome
    {
        bool converted;
        Bytes result;
    };

    class ConverterMutation : public testing::Test
    {
    protected:
        // Converts `size` bytes of `source`, claiming `claimed` bytes, and checks
        // the rules that hold for every input.
        Outcome convert (const Bytes& source, size_t size, std::int64_t claimed, bool bank, int target = 5)
        {
            // At least one byte is allocated, so an empty source still has a block. Only min
            // (size, source.size()) bytes are copied into it.
            auto exact = std::make_unique<unsigned char[]> (std::max<size_t> (size, 1));
            std::memcpy (exact.get(), source.data(), std::min (size, source.size()));

            // A bank converts to the full bank size, and a record to the target's record size. An
            // unknown target uses version 5's record size, so the size is defined even for a
            // failed conversion.
            const int resultSize = bank ? layout::bankSize : layout::recordSizeOf (layout::isKnownVersion (target) ? target : 5);
            Bytes destination ((size_t) layout::bankSize + guard, pattern);

            // The claimed size, not the real one, is what the converter receives, which is what
            // lets SizesThatLie make the two differ.
            const bool converted = bank
                ? DocumentConverter().convertBank (exact.get(), claimed, destination.data())
                : DocumentConverter().convertProgram (exact.get(), claimed, destination.data(), target);

            // On success, every byte from the end of the layout onwards must be untouched; on
            // failure, every byte must be.
            const auto firstWritten = converted ? destination.begin() + resultSize : destination.begin();
            EXPECT_TRUE (std::all_of (firstWritten, destination.end(), [] (unsigned char b) { return b == pattern; }))
                << (converted ? "written past the layout" : "destination changed by a failed conversion");

            if (converted && bank)
            {
                // A converted bank is version 5 in its header and in every record, whatever
                // version it came from.
                EXPECT_EQ (getInt32 (destination.data()), 5);
                for (int i = 0; i < layout::programCount; ++i)
                    EXPECT_EQ (getInt32 (recordIn (destination, i, layout::recordSize)), 5);

                // Whatever the names hold, reading them stays inside the field.
                EXPECT_TRUE (document.loadBankChunk (destination.data(), layout::bankSize));
                // Each name read back from the loaded bank must be at most 3 × 24 bytes of UTF-8,
                // even when it was built from flipped bytes.
                for (int i = 0; i < layout::programCount; ++i)
                    EXPECT_LE (document.programName (i).getNumBytesAsUTF8(), 3u * 24u);
            }
            else if (converted)
            {
                EXPECT_EQ (getInt32 (destination.data()), target);
            }

            // Trimmed to the layout, so results from different claimed sizes can be compared byte
            // for byte.
            destination.resize ((size_t) resultSize);
            return { converted, destination };
        }

        // A source is convertible when its version field is known and the data
        // holds its layout; the expectation is checked against that.
        static bool convertible (const Bytes& source, size_t size, bool bank, int target = 5)
        {
            // Fewer than four bytes cannot hold the version field.
            if (size < 4)
                return false;

            const auto version = getInt32 (source.data());

            if (! layout::isKnownVersion (version))
                return false;

            if (bank)
                return size >= (size_t) layout::bankSizeOf (version);

            // Records convert only upwards. Version 3 into target 5 is expected to work when the
            // data holds version 3's record, but version 5 into target 3 is not, and an unknown
            // target fails every case.
            return size >= (size_t) layout::recordSizeOf (version) && layout::isKnownVersion (target) && version <= target;
        }

        void check (const Bytes& source, size_t size, bool bank, int target = 5)
        {
            // Here the claimed size equals the real size; only SizesThatLie lets them differ.
            EXPECT_EQ (convert (source, size, (std::int64_t) size, bank, target).converted,
                       convertible (source, size, bank, target))
                << (bank ? "bank" : "record") << " of version " << (size >= 4 ? getInt32 (source.data()) : -999)
                << ", " << size << " bytes, target " << target;
        }

        static std::vector<Bytes> bankSeeds()
        {
            std::vector<Bytes> seeds;
            for (int version = 0; version <= 5; ++version)
                seeds.push_back (makeBank (version));
            seeds.emplace_back (FactoryBank::chunk(), FactoryBank::chunk() + FactoryBank::chunkSize());
            return seeds;
        }

        static std::vector<Bytes> recordSeeds()
        {
            std::vector<Bytes> seeds;
            for (int version = 0; version <= 5; ++version)
                seeds.push_back (makeRecord (version, "Seed \xe2\x82\xac", 0.3f));
            return seeds;
        }

        // A fixed-seed generator, so every run damages the same bytes.
        std::uint32_t next()
        {
            // A linear congruential step; the top 24 bits of the state are returned.
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        }

        // Field values below, inside and above the seeds' range, ones that differ from small
        // values only in their higher bytes, and the int32 extremes.
        static constexpr std::int32_t versionFields[] = { -1, 0, 1, 2, 3, 4, 5, 6, 7, 255, 256 + 2, 0x01000005,
                                                          INT_MIN, INT_MAX };

        Document document;
        std::uint32_t state = 12345;
    };

    // Cuts each seed to a fixed list of sizes, each capped at the seed's length, then to the three
    // sizes ending at the seed's own layout size, then every 1009 bytes starting from 7.
    TEST_F (ConverterMutation, Truncations)
    {
        for (const bool bank : { true, false })
        {
            for (const auto& seed : bank ? bankSeeds() : recordSeeds())
            {
                const int layoutSize = bank ? layout::bankSizeOf (getInt32 (seed.data()))
                                            : layout::recordSizeOf (getInt32 (seed.data()));

                for (const size_t size : { 0u, 1u, 2u, 3u, 4u, 5u, 27u, 28u, 29u, 2523u, 2524u, 2525u, 4923u, 4924u })
                    check (seed, std::min (size, seed.size()), bank, 5);

                for (int size = layoutSize - 2; size <= layoutSize; ++size)
                    check (seed, (size_t) size, bank, 5);

                for (size_t size = 7; size < seed.size(); size += 1009)
                    check (seed, size, bank, 5);
            }
        }
    }

    TEST_F (ConverterMutation, EveryVersionFieldOfBanksAndTheirRecords)
    {
        for (auto seed : bankSeeds())
        {
            const auto version = getInt32 (seed.data());
            const int recordSize = layout::recordSizeOf (version);

            for (const auto field : versionFields)
            {
                auto mutated = seed;
                putInt32 (mutated.data(), field);
                // A known version gets enough bytes for its layout, so the field alone decides the
                // outcome. An unknown version keeps the seed's length.
                mutated.resize (layout::isKnownVersion (field) ? std::max (mutated.size(), (size_t) layout::bankSizeOf (field))
                                                               : mutated.size());
                check (mutated, mutated.size(), true);

                // Damages only one record's version field: the first record, record 7 and the
                // last. The bank must still convert.
                for (const int record : { 0, 7, layout::bankProgramCount (version) - 1 })
                {
                    auto withRecord = seed;
                    putInt32 (recordIn (withRecord, record, recordSize), field);
                    const auto outcome = convert (withRecord, withRecord.size(), (std::int64_t) withRecord.size(), true);
                    EXPECT_TRUE (outcome.converted) << "a bad record fails the whole bank";
                }
            }
        }

        for (const auto& seed : recordSeeds())
        {
            for (const auto field : versionFields)
            {
                auto mutated = seed;
                putInt32 (mutated.data(), field);
                // Records are padded to at least the current record size before every target from
                // -1 to 6 is tried.
                mutated.resize (std::max (mutated.size(), (size_t) layout::recordSize));

                for (int target = -1; target <= 6; ++target)
                    check (mutated, mutated.size(), false, target);
            }
        }
    }

    TEST_F (ConverterMutation, BitFlips)
    {
        for (const bool bank : { true, false })
        {
            for (const auto& seed : bank ? bankSeeds() : recordSeeds())
            {
                // Each bit of the first four bytes, the version field, is flipped once, each time
                // on a fresh copy.
                for (int bit = 0; bit < 32; ++bit)
                {
                    auto mutated = seed;
                    mutated[(size_t) bit / 8] ^= (unsigned char) (1u << (bit % 8));
                    check (mutated, mutated.size(), bank);
                }

                // These flips pile up on one copy at positions from byte 4 on. The version field
                // stays intact while the damage to the data grows.
                auto mutated = seed;
                for (int flip = 0; flip < 48; ++flip)
                {
                    const auto position = 4 + next() % (std::uint32_t) (mutated.size() - 4);
                    mutated[position] ^= (unsigned char) (1u << (next() % 8));
                    check (mutated, mutated.size(), bank);
                }
            }
        }
    }

    // Negative claims must fail. Claims larger than the data must convert to the very bytes the
    // true size gives, and the exact-size block lets the sanitizer catch any read past it.
    TEST_F (ConverterMutation, SizesThatLie)
    {
        const std::int64_t negative[] = { -1, -4, INT_MIN, INT64_MIN };
        const std::int64_t huge[] = { INT_MAX, (std::int64_t) UINT_MAX + 5, INT64_MAX };

        for (const bool bank : { true, false })
        {
            for (const auto& seed : bank ? bankSeeds() : recordSeeds())
            {
                // The conversion at the true size is the reference that the huge claims must
                // match.
                const auto reference = convert (seed, seed.size(), (std::int64_t) seed.size(), bank);
                ASSERT_TRUE (reference.converted);

                for (auto size : negative)
                    EXPECT_FALSE (convert (seed, seed.size(), size, bank).converted) << size;

                for (auto size : huge)
                {
                    const auto outcome = convert (seed, seed.size(), size, bank);
                    EXPECT_TRUE (outcome.converted) << size;
                    EXPECT_EQ (outcome.result, reference.result) << size;
                }
            }
        }
    }
}
} // namespace zb
