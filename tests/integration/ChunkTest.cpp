/*
 * Drives the plug-in's chunk calls through the shared fixture. Bank and program chunks are read
 * back, loaded into fresh instances and compared byte for byte. Hand-built chunks in older layouts
 * from ChunkWriter are loaded to check how they convert. A bank chunk is a 4-byte version followed
 * by sixteen program records, and a program chunk is one record on its own. Chunks the plug-in
 * cannot read must leave its state untouched.
 */
#include "tests/integration/PluginFixture.h"

using ChunkTest = PluginFixture;

TEST_F (ChunkTest, BankAndProgramChunksHaveTheStoredSizes)
{
    const auto bank = plugin->getChunk (false);
    const auto program = plugin->getChunk (true);
    // Sizes follow the current layout: a record of 28 header bytes plus 1224 floats is 4924 bytes,
    // and a bank is 4 + 16 × 4924 = 78788 bytes.
    ASSERT_EQ ((int) bank.size(), bankBytes);
    ASSERT_EQ ((int) program.size(), programBytes);
    // Offset 0 holds the bank's own version, written ahead of the first record.
    EXPECT_EQ (ChunkWriter::intAt (bank, 0), 5);
    EXPECT_EQ (ChunkWriter::intAt (bank, 4), 5);     // program 0's own version
    EXPECT_EQ (ChunkWriter::intAt (program, 0), 5);
}

TEST_F (ChunkTest, ChunksRoundTripByteForByte)
{
    plugin->setProgram (3);
    plugin->setParameter (16, 0.5f);
    plugin->setParameter (0, 0.3f);
    plugin->setParameter (1, 0.65f);
    plugin->setProgramName ("Edited");
    const auto bank = plugin->getChunk (false);
    const auto program = plugin->getChunk (true);

    // A fresh instance holds the built-in bank, so the renamed and edited program 3 can only come
    // back through the loaded chunk.
    auto other = loadPlugin();
    ASSERT_NE (other, nullptr);
    other->setChunk (false, bank);
    EXPECT_EQ (other->getChunk (false), bank);

    auto third = loadPlugin();
    ASSERT_NE (third, nullptr);
    // A program chunk goes into the current program, which is 0 in a new instance, so the name and
    // Mix land on program 0.
    third->setChunk (true, program);
    EXPECT_EQ (third->getChunk (true), program);
    EXPECT_EQ (third->programName (0), "Edited");
    EXPECT_FLOAT_EQ (third->getParameter (16), 0.5f);
}

TEST_F (ChunkTest, AVersionZeroBankLoadsAsSixteenPrograms)
{
    // Version 0 stores "Loop Length", "Used Wave" and the two-way speed type
    // as raw step numbers, and holds eight programs.
    std::vector<std::vector<std::uint8_t>> records;

    for (int i = 0; i < 8; ++i)
    {
        std::vector<float> values (624, 0.0f);
        values[0] = 10.0f;                 // "1 Bar (4/4)"
        values[1] = (float) (i % 10);      // wave i + 1
        values[4] = 1.0f;                  // cleared by the 1 -> 2 step
        values[5] = 0.25f;                 // likewise
        records.push_back (ChunkWriter::record (0, "Old " + std::to_string (i), values));
    }

    const auto bank = ChunkWriter::bank (0, records);
    // Eight version-0 records of 28 + 4 × 624 = 2524 bytes each, plus the 4-byte bank version,
    // give 8 × 2524 + 4 = 20196.
    ASSERT_EQ (bank.size(), 20196u);
    plugin->setChunk (false, bank);

    EXPECT_EQ (plugin->programName (0), "Old 0");
    EXPECT_EQ (plugin->programName (7), "Old 7");
    // Programs 8 to 15 repeat the eight stored ones: program i + 8 takes record i.
    EXPECT_EQ (plugin->programName (8), "Old 0");
    EXPECT_EQ (plugin->programName (15), "Old 7");

    // Loop Length reads back as step / 18, so stored step 10 gives 10/18.
    EXPECT_FLOAT_EQ (plugin->getParameter (0), 10.0f / 18.0f);
    EXPECT_FLOAT_EQ (plugin->getParameter (1), 0.0f);
    EXPECT_FLOAT_EQ (plugin->getParameter (4), 0.0f);
    EXPECT_FLOAT_EQ (plugin->getParameter (5), 0.0f);
    // These fields were zero in every record, yet they read back as the values a new instance
    // holds for program 0 in ParameterTest.
    EXPECT_FLOAT_EQ (plugin->getParameter (3), 1.0f);
    EXPECT_FLOAT_EQ (plugin->getParameter (9), 1.0f / 17.0f);
    EXPECT_FLOAT_EQ (plugin->getParameter (14), 5.0f / 13.0f);
    EXPECT_FLOAT_EQ (plugin->getParameter (16), 1.0f);

    plugin->setProgram (13);
    // Program 13 takes record 5, whose Used Wave is step 5; read back as step / 10, that gives
    // 0.5.
    EXPECT_FLOAT_EQ (plugin->getParameter (1), 0.5f);          // program 5's wave 6

    const auto stored = plugin->getChunk (false);
    // Saving again writes the current layout and version, not the version-0 layout that was
    // loaded.
    ASSERT_EQ ((int) stored.size(), bankBytes);
    EXPECT_EQ (ChunkWriter::intAt (stored, 0), 5);
}

TEST_F (ChunkTest, AVersionTwoProgramLoadsIntoTheCurrentProgram)
{
    plugin->setProgram (2);
    std::vector<float> values (624, 0.0f);
    values[0] = 8.0f;    // "1/2"
    values[1] = 1.0f;    // wave 2
    values[16] = 0.25f;  // replaced: "Mix" is fully processed after conversion
    const auto record = ChunkWriter::record (2, "Old program", values);
    // A version below 4 holds 624 values, so the record is 28 + 4 × 624 = 2524 bytes.
    ASSERT_EQ (record.size(), 2524u);

    plugin->setChunk (true, record);

    EXPECT_EQ (plugin->getProgram(), 2);
    EXPECT_EQ (plugin->programName (2), "Old program");
    // Only the current program is replaced, so program 0 keeps its built-in name.
    EXPECT_EQ (plugin->programName (0), "Left to Right");
    EXPECT_FLOAT_EQ (plugin->getParameter (0), 8.0f / 18.0f);
    // Step 1 of Used Wave reads back as 1/10.
    EXPECT_FLOAT_EQ (plugin->getParameter (1), 0.1f);
    EXPECT_FLOAT_EQ (plugin->getParameter (16), 1.0f);
    EXPECT_EQ ((int) plugin->getChunk (true).size(), programBytes);
}

TEST_F (ChunkTest, BanksItCannotReadChangeNothing)
{
    plugin->setParameter (16, 0.5f);
    const auto before = plugin->getChunk (false);

    auto newer = before;
    // This is the low byte of the little-endian version field, so the stored 5 becomes 6, a
    // version newer than the plug-in reads.
    newer[0] = 6;
    plugin->setChunk (false, newer);
    EXPECT_EQ (plugin->getChunk (false), before);

    auto truncated = before;
    // The bank is now one byte short of 78788, so its last record is incomplete.
    truncated.pop_back();
    plugin->setChunk (false, truncated);
    EXPECT_EQ (plugin->getChunk (false), before);

    auto newerProgram = plugin->getChunk (true);
    newerProgram[0] = 6;
    plugin->setChunk (true, newerProgram);
    // A rejected program chunk must leave the whole bank unchanged, not just the current program.
    EXPECT_EQ (plugin->getChunk (false), before);
    EXPECT_FLOAT_EQ (plugin->getParameter (16), 0.5f);
}
