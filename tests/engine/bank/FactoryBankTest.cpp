/*
 * Checks the built-in factory bank twice: as raw bytes, where a big-endian VST bank header wraps
 * an opaque chunk of sixteen fixed-size records, and through the Document that converts it, whose
 * programs must carry the expected names, settings and counts of used wave points. The helpers
 * below read header integers, turn stored floats into step numbers and map a wave point field to
 * its value index. The Expected table drives the per-program checks. Byte reads inside the chunk
 * come from StoredBankBytes.h and use host byte order, unlike bigEndian here.
 */
#include "StoredBankBytes.h"

#include "engine/bank/Document.h"
#include "engine/bank/FactoryBank.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace zb
{
namespace
{
    using namespace test;
    namespace layout = programLayout;

    // Header integers are stored most significant byte first; the chunk is read with getInt32 in
    // host byte order instead.
    std::int32_t bigEndian (const unsigned char* p)
    {
        return (std::int32_t) ((std::uint32_t) p[0] << 24 | (std::uint32_t) p[1] << 16 | (std::uint32_t) p[2] << 8 | p[3]);
    }

    // The step rule of stepped parameters.
    int stepOf (float v, int steps)
    {
        // The small offset keeps a value stored just under a step boundary in its step, and the
        // min puts 1.0 into the last step: with 4 steps, 0.25 gives 1 and 1.0 gives (int) 4.00004
        // = 4, clamped to 3.
        return std::min ((int) ((v + 0.00001f) * (float) steps), steps - 1);
    }

    // Each half of the table holds 20 points of 3 fields per wave, so 60 values per wave; points
    // 1..20 of all ten waves fill 24..623 and points 21..40 start at 624. Example: wave 10, point
    // 40, field 2 gives 24 + 600 + 540 + 57 + 2 = 1223.
    int pointIndex (int wave, int point, int field)
    {
        const int half = point > 20 ? 1 : 0;
        return 24 + 600 * half + 60 * (wave - 1) + 3 * (point - 1 - 20 * half) + field;
    }

    struct Expected
    {
        const char* name;
        int loopLengthStep;
        bool fixedSynced;
        float speed;
        std::array<int, 10> usedPoints;   // waves 1..10
    };

    constexpr std::array<int, 10> onlyWave1 (int n) { return { n, 0, 0, 0, 0, 0, 0, 0, 0, 0 }; }

    // Rows are in program order. usedPoints also requires the used points of a wave to be its
    // first ones.
    const Expected expected[16] = {
        { "Left to Right",       12, false, 0.0f,   onlyWave1 (6) },
        { "Left to Right 2",     12, false, 0.0f,   onlyWave1 (6) },
        { "Hard Left",            8, false, 0.0f,   onlyWave1 (1) },
        { "Ryhthm",               8, false, 0.0f,   onlyWave1 (13) },
        { "Fast to Slow",         8, true,  0.155f, onlyWave1 (8) },
        { "Swoosh",              10, false, 0.0f,   onlyWave1 (5) },
        { "Left to Right Shy",   10, false, 0.0f,   onlyWave1 (4) },
        { "Slow Walker",         10, true,  0.115f, onlyWave1 (2) },
        { "Opponents",           10, false, 0.0f,   onlyWave1 (4) },
        { "I am Right",          10, false, 0.0f,   onlyWave1 (6) },
        { "Tonal Destruction",   10, true,  0.75f,  { 18, 0, 0, 2, 2, 2, 2, 2, 2, 2 } },
        { "Tonal Destruction 2", 10, true,  0.75f,  { 18, 0, 0, 2, 2, 2, 2, 2, 2, 2 } },
        { "Tonal Destruction 3", 10, true,  0.75f,  { 18, 0, 0, 2, 2, 2, 2, 2, 2, 2 } },
        { "Saw Destruction",     10, true,  0.625f, { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 } },
        { "Shrill",               5, true,  0.9f,   { 4, 2, 2, 2, 2, 2, 2, 2, 2, 2 } },
        { "Init",                10, false, 0.0f,   onlyWave1 (0) },
    };

    TEST (FactoryBank, IsAVstBankImageHoldingAVersion2Bank)
    {
        // The header takes 160 bytes before the chunk, so 160 + 40388 = 40548; the byte size at
        // offset 4 counts everything after its own 8 bytes, which is 40540.
        ASSERT_EQ (FactoryBank::imageSize(), 40548);
        const auto* image = FactoryBank::image();

        EXPECT_EQ (0, std::memcmp (image, "CcnK", 4));
        EXPECT_EQ (bigEndian (image + 4), 40540);
        EXPECT_EQ (0, std::memcmp (image + 8, "FBCh", 4));
        EXPECT_EQ (bigEndian (image + 12), 1);
        EXPECT_EQ (0, std::memcmp (image + 16, "ZBT1", 4));
        EXPECT_EQ (bigEndian (image + 20), 1);
        EXPECT_EQ (bigEndian (image + 24), 624);
        // The 128 bytes between offset 28 and the chunk size at 156 must all be zero.
        EXPECT_TRUE (std::all_of (image + 28, image + 156, [] (unsigned char b) { return b == 0; }));
        EXPECT_EQ (bigEndian (image + 156), 40388);

        ASSERT_EQ (FactoryBank::chunk(), image + 160);
        ASSERT_EQ (FactoryBank::chunkSize(), 40388);
        // The chunk starts with the bank version 2 and then holds 16 records of 2524 bytes, 4 + 16
        // × 2524 = 40388; each record begins with its own version, also 2.
        EXPECT_EQ (getInt32 (FactoryBank::chunk()), 2);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (getInt32 (FactoryBank::chunk() + 4 + i * 2524), 2) << i;
    }

    TEST (FactoryBank, ConvertsToTheBuiltInPrograms)
    {
        const Document document;

        for (int program = 0; program < 16; ++program)
        {
            const auto& e = expected[program];
            SCOPED_TRACE (e.name);
            const auto v = [&] (int index) { return document.valueAt (program, index); };

            // Conversion lifts each program to record version 5.
            EXPECT_EQ (document.programData (program).version, 5);
            EXPECT_EQ (document.programName (program), e.name);

            // Value 0 is read on 18 steps and value 4 on 7; a program flagged fixedSynced must sit
            // on step 3 of value 4, any other on step 0.
            EXPECT_EQ (stepOf (v (0), 18), e.loopLengthStep);
            EXPECT_EQ (v (1), 0.0f);                                   // Used Wave: wave 1
            EXPECT_EQ (v (2), 0.0f);                                   // Visible Wave: wave 1
            EXPECT_EQ (v (3), 1.0f);
            EXPECT_EQ (stepOf (v (4), 7), e.fixedSynced ? 3 : 0);
            EXPECT_EQ (v (5), e.speed);
            EXPECT_EQ (v (8), 0.0f);                                   // Midi In from the host
            EXPECT_EQ (stepOf (v (9), 17), 1);                         // Midi In Channel 1
            EXPECT_EQ (v (10), 0.0f);
            EXPECT_EQ (v (11), 0.0f);
            EXPECT_EQ (bitsOf (v (14)), 0x3EC4EC4Fu);                  // 5/13, Oscilloscope Zoom
            EXPECT_EQ (v (16), 1.0f);                                  // Mix

            for (int reserved : { 6, 7, 12, 13, 15, 17, 18, 19, 20, 21, 22, 23 })
                EXPECT_EQ (v (reserved), 0.0f) << "value " << reserved;

            for (int wave = 1; wave <= 10; ++wave)
            {
                int used = 0;

                for (int point = 1; point <= 40; ++point)
                {
                    // Field 2 of a point is its type on 4 steps, where step 0 counts as unused.
                    const int type = stepOf (v (pointIndex (wave, point, 2)), 4);

                    // Points up to the expected count must be used and later ones unused, and the
                    // total below must match as well.
                    if (point <= e.usedPoints[(size_t) wave - 1])
                        EXPECT_GE (type, 1) << "wave " << wave << " point " << point;
                    else
                        EXPECT_EQ (type, 0) << "wave " << wave << " point " << point;

                    used += type > 0 ? 1 : 0;
                }

                EXPECT_EQ (used, e.usedPoints[(size_t) wave - 1]) << "wave " << wave;
            }
        }
    }

    TEST (FactoryBank, FirstProgramHasTheStartingPoints)
    {
        const Document document;
        // x is compared as a step of 8192, y as the raw value, and the type as its step stored at
        // 0.25 per step.
        const struct { int x; float y; int type; } points[6] = {
            { 2039, 1.0f, 1 }, { 6152, 0.0f, 1 }, { 5098, 0.0f, 1 },
            { 7172, 0.0f, 1 }, { 1037, 1.0f, 1 }, { 3076, 1.0f, 1 },
        };

        for (int p = 1; p <= 6; ++p)
        {
            SCOPED_TRACE (p);
            EXPECT_EQ (stepOf (document.valueAt (0, pointIndex (1, p, 0)), 8192), points[p - 1].x);
            EXPECT_EQ (document.valueAt (0, pointIndex (1, p, 1)), points[p - 1].y);
            EXPECT_EQ (document.valueAt (0, pointIndex (1, p, 2)), 0.25f * (float) points[p - 1].type);
        }
    }

    TEST (FactoryBank, InitIsFlat)
    {
        const Document document;
        for (int i = 24; i < layout::parameterCount; ++i)
            ASSERT_EQ (document.valueAt (15, i), 0.0f) << "value " << i;
    }

    TEST (FactoryBank, LeftOverNameBytesAreDroppedByTheConversion)
    {
        const Document document;
        int programsWithLeftOvers = 0;

        for (int program = 0; program < 16; ++program)
        {
            SCOPED_TRACE (program);
            // Skips the bank's leading version, the earlier records and this record's own version
            // to reach its 24-byte name field.
            const auto* stored = FactoryBank::chunk() + 4 + program * 2524 + 4;
            const auto length = std::strlen (expected[program].name);
            ASSERT_EQ (0, std::memcmp (stored, expected[program].name, length + 1));

            // Counts programs whose stored name has non-zero bytes after its terminator; the final
            // check of 16 requires each program to have them.
            programsWithLeftOvers += std::any_of (stored + length + 1, stored + 24, [] (unsigned char b) { return b != 0; }) ? 1 : 0;

            const auto& name = document.programData (program).name;
            EXPECT_EQ (0, std::memcmp (name, expected[program].name, length));
            // The converted name must keep the characters and hold zeros after them up to 24
            // bytes.
            EXPECT_TRUE (std::all_of (name + length, name + 24, [] (char b) { return b == 0; }));
        }

        EXPECT_EQ (programsWithLeftOvers, 16);
    }
}
} // namespace zb
