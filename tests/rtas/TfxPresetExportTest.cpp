/*
 * Tests how `TfxPresetExport` writes the sixteen programs of the built-in bank as fixed-size,
 * read-only .tfx files into a settings folder. The fixture gives each test its own temporary data
 * home, and only the path of the settings folder inside it. `TestExport` overrides the stream
 * factory to record each temporary file opened and, for chosen programs, to substitute a stream
 * that cannot open or that truncates (`ShortStream`). The tests check the header and record layout
 * and the rule that an export stops at the first existing file. They also check that failed
 * writes, files created during a write and concurrent exports leave only whole files, and how the
 * data home is resolved from the environment.
 */
#include "TemporaryDataHome.h"

#include "engine/bank/Document.h"
#include "engine/bank/ProgramLayout.h"
#include "rtas/TfxPresetExport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace zb
{
namespace
{
    namespace layout = programLayout;
    using Bytes = std::vector<unsigned char>;

    // The files of the built-in bank, in program order.
    const char* const expectedFileNames[] = {
        "01 Left to Right.tfx",       "02 Left to Right 2.tfx",     "03 Hard Left.tfx",
        "04 Ryhthm.tfx",              "05 Fast to Slow.tfx",        "06 Swoosh.tfx",
        "07 Left to Right Shy.tfx",   "08 Slow Walker.tfx",         "09 Opponents.tfx",
        "10 I am Right.tfx",          "11 Tonal Destruction.tfx",   "12 Tonal Destruction 2.tfx",
        "13 Tonal Destruction 3.tfx", "14 Saw Destruction.tfx",     "15 Shrill.tfx",
        "16 Init.tfx"
    };

    // If the file is missing or unreadable, the result is an empty vector, which the size
    // assertions catch before any offset is read.
    Bytes readBytes (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        auto* data = static_cast<const unsigned char*> (block.getData());
        return Bytes (data, data + block.getSize());
    }

    // memcpy reads the float without alignment or aliasing concerns, in host byte order; the
    // caller must keep offset + 4 within the vector.
    float floatAt (const Bytes& bytes, size_t offset)
    {
        float value;
        std::memcpy (&value, bytes.data() + offset, sizeof (value));
        return value;
    }

    // 0222 masks the write bits of owner, group and others; read-only means all three are clear,
    // and a failed stat counts as not read-only.
    bool isReadOnly (const juce::File& file)
    {
        struct stat info;
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0222) == 0;
    }

    // A stream that keeps at most `limit` bytes; the write that crosses the limit
    // either fails or (like a write whose loss only shows on close) claims success.
    class ShortStream : public juce::FileOutputStream
    {
    public:
        ShortStream (const juce::File& target, size_t limitToKeep, bool reportsFailure)
            : juce::FileOutputStream (target), limit (limitToKeep), failureReported (reportsFailure)
        {
        }

        bool write (const void* data, size_t numBytes) override
        {
            // `written` never exceeds `limit`, so this cannot underflow. For example, with a limit
            // of 20, a 24-byte write keeps 20 bytes and every later write keeps 0.
            const auto kept = std::min (numBytes, limit - written);

            // A write with nothing left to keep skips the real stream entirely.
            if (kept > 0 && ! juce::FileOutputStream::write (data, kept))
                return false;

            written += kept;
            // When failure is not reported, the dropped bytes still return true, so the loss shows
            // only in the file's size.
            return kept == numBytes || ! failureReported;
        }

    private:
        const size_t limit;
        const bool failureReported;
        size_t written = 0;
    };

    // The export with its streams observed or replaced per file. Streams are
    // opened on hidden temporary files named after their target, ".05 Fast ...".
    class TestExport : public TfxPresetExport
    {
    public:
        using StreamFactory = std::function<std::unique_ptr<juce::FileOutputStream> (const juce::File&)>;

        TestExport (const juce::File& settingsFolder, StreamFactory replacement = {})
            : TfxPresetExport (settingsFolder), factory (std::move (replacement))
        {
        }

        // Holds one file name per createOutputStream call, in call order, so the tests can count
        // how many temporaries the export started.
        juce::StringArray opened;

    protected:
        std::unique_ptr<juce::FileOutputStream> createOutputStream (const juce::File& file) override
        {
            opened.add (file.getFileName());

            // A factory that returns null falls back to the real stream, so a test can interfere
            // with just one program's file.
            if (factory != nullptr)
                if (auto stream = factory (file))
                    return stream;

            return TfxPresetExport::createOutputStream (file);
        }

    private:
        StreamFactory factory;
    };

    bool isTemporaryFor (const juce::File& file, int program)
    {
        // Program indices start at 0 and file numbers start at 1, padded to two digits. For
        // example, program 2 matches names starting with ".03 ".
        return file.getFileName().startsWith ("." + juce::String (program + 1).paddedLeft ('0', 2) + " ");
    }

    class TfxPresetExportTest : public testing::Test
    {
    protected:
        // The search is recursive and includes directories, so stray subfolders or leftover hidden
        // temporaries also appear in the result.
        juce::StringArray fileNamesInFolder() const
        {
            juce::StringArray names;

            for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
                names.add (file.getRelativePathFrom (folder));

            // A case-sensitive sort puts the names in expectedFileNames order thanks to their
            // two-digit prefixes; hidden temporaries would sort first.
            names.sort (false);
            return names;
        }

        // An empty list yields all sixteen names in program order.
        juce::StringArray expectedNamesWithout (std::initializer_list<int> programs) const
        {
            juce::StringArray names;

            for (int i = 0; i < layout::programCount; ++i)
                if (std::find (programs.begin(), programs.end(), i) == programs.end())
                    names.add (expectedFileNames[i]);

            return names;
        }

        juce::File presetFile (int program) const { return folder.getChildFile (expectedFileNames[program]); }

        // Declared before `folder`, whose initializer reads it. The settings folder itself is not
        // created, so each test relies on the export or on createDirectory to make it.
        test::TemporaryFolder dataHome;
        const juce::File folder = TfxPresetExport::settingsFolderIn (dataHome.get());
        // The reference bank whose names, chunk and program values the files are compared against.
        const Document builtIn;
    };

    TEST_F (TfxPresetExportTest, FirstRunWritesSixteenReadOnlyFilesWithTheHeader)
    {
        TfxPresetExport (folder).run();

        ASSERT_EQ (fileNamesInFolder(), expectedNamesWithout ({}));

        // 78,844 = 56 + 78,788 = 0x000133FC, little-endian; then version 0 and
        // the codes "Harw", "ZBT1", "jcaa", "juce".
        const Bytes fixedHeader = { 0xFC, 0x33, 0x01, 0x00, 0, 0, 0, 0,
                                    'H', 'a', 'r', 'w', 'Z', 'B', 'T', '1',
                                    'j', 'c', 'a', 'a', 'j', 'u', 'c', 'e' };

        for (int i = 0; i < layout::programCount; ++i)
        {
            SCOPED_TRACE (expectedFileNames[i]);
            const auto bytes = readBytes (presetFile (i));

            // Per the header comment above: the 56-byte file header plus the 78,788-byte bank.
            ASSERT_EQ (bytes.size(), 78844u);
            EXPECT_TRUE (isReadOnly (presetFile (i)));
            EXPECT_EQ (Bytes (bytes.begin(), bytes.begin() + 24), fixedHeader);

            // The name is zero-padded to 32 bytes; this copy assumes every built-in name fits in
            // that field.
            Bytes nameField (32, 0);
            const auto name = builtIn.programName (i);
            std::memcpy (nameField.data(), name.toRawUTF8(), name.getNumBytesAsUTF8());
            EXPECT_EQ (Bytes (bytes.begin() + 24, bytes.begin() + 56), nameField);
        }
    }

    TEST_F (TfxPresetExportTest, NameFieldOfProgramThreeIsRyhthmAndZeros)
    {
        TfxPresetExport (folder).run();

        const auto bytes = readBytes (presetFile (3));
        ASSERT_EQ (bytes.size(), 78844u);

        // Spelled as stored in the bank; the padding check proves nothing follows the name but
        // zeros.
        Bytes expected = { 'R', 'y', 'h', 't', 'h', 'm' };
        expected.resize (32, 0);
        EXPECT_EQ (Bytes (bytes.begin() + 24, bytes.begin() + 56), expected);
    }

    TEST_F (TfxPresetExportTest, EachFileHoldsItsProgramsValuesUnderRecordZero)
    {
        TfxPresetExport (folder).run();

        juce::MemoryBlock bankBlock;
        builtIn.getBankChunk (bankBlock);
        const auto* bank = static_cast<const unsigned char*> (bankBlock.getData());
        // The file is the bank chunk behind a 56-byte header, so a file offset minus `header`
        // gives the matching bank offset. `firstValues` is where record 0's parameter values
        // begin, and `secondRecord` is where record 1 begins.
        constexpr size_t header = 56;
        constexpr size_t firstValues = header + layout::bankHeaderSize + layout::valuesOffset;
        constexpr size_t secondRecord = header + layout::bankHeaderSize + layout::recordSize;

        for (int i = 0; i < layout::programCount; ++i)
        {
            SCOPED_TRACE (expectedFileNames[i]);
            const auto bytes = readBytes (presetFile (i));
            ASSERT_EQ (bytes.size(), 78844u);

            // Bank version, then record 0's version and name: program 0's.
            EXPECT_EQ (0, std::memcmp (bytes.data() + header, bank, firstValues - header));
            // Only record 0's values come from program i; the comparisons before and after require
            // the rest to match the bank byte for byte.
            EXPECT_EQ (0, std::memcmp (bytes.data() + firstValues, builtIn.programData (i).values,
                                       4 * layout::parameterCount));
            // Compares from record 1 to the end of the file against the same span of the bank.
            EXPECT_EQ (0, std::memcmp (bytes.data() + secondRecord, bank + (secondRecord - header),
                                       bytes.size() - secondRecord));
        }

        // File 05 against the built-in table: "Fast to Slow" has Loop Length
        // step 8 (8 / 18 in float), "Fixed Synced" (3/7 = 0x3EDB6DB7) and Speed
        // 0.155, where program 0, whose name record 0 keeps, has step 12,
        // "Beat Synced" and 0.
        const auto five = readBytes (presetFile (4));
        // The raw bits are read so the speed type can be matched exactly against its stored
        // pattern.
        std::uint32_t speedTypeBits;
        std::memcpy (&speedTypeBits, five.data() + firstValues + 4 * 4, 4);

        // Parameter 0 is Loop Length; parameters 4 and 5 are Speed Type and Speed, at 4 bytes
        // each.
        EXPECT_EQ (floatAt (five, firstValues), 8.0f / 18.0f);
        EXPECT_EQ (speedTypeBits, 0x3EDB6DB7u);
        EXPECT_EQ (floatAt (five, firstValues + 4 * 5), 0.155f);
        EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (five.data() + header + 8)), "Left to Right");
    }

    TEST_F (TfxPresetExportTest, SecondRunOpensNothing)
    {
        TfxPresetExport (folder).run();
        // File 16 is snapshotted to show the second run rewrites nothing.
        const auto before = readBytes (presetFile (15));

        TestExport second (folder);
        second.run();

        // No stream at all means the existence check comes before any temporary file is created.
        EXPECT_TRUE (second.opened.isEmpty());
        EXPECT_EQ (fileNamesInFolder(), expectedNamesWithout ({}));
        EXPECT_EQ (readBytes (presetFile (15)), before);
    }

    // An existing file ends the export, whatever it holds: deleted files come
    // back only when every file before them is missing too.
    TEST_F (TfxPresetExportTest, ExportStopsAtTheFirstExistingFile)
    {
        struct Case
        {
            const char* what;
            std::vector<int> deleted;
            std::vector<int> written;
        };

        // Tracing the last case: 01 is missing, so it is written; 02 exists, so the export stops
        // there and 16 stays missing.
        const Case cases[] = {
            { "01 deleted, 02 present: 01 again", { 0 }, { 0 } },
            { "only 05 deleted: nothing", { 4 }, {} },
            { "01 to 03 deleted: those three", { 0, 1, 2 }, { 0, 1, 2 } },
            { "01 and 16 deleted: 01 only", { 0, 15 }, { 0 } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Each case starts without the folder, so the first run writes all sixteen files.
            folder.deleteRecursively();
            TfxPresetExport (folder).run();

            for (auto i : c.deleted)
                presetFile (i).deleteFile();

            TestExport again (folder);
            again.run();

            // Each written file costs exactly one opened stream, so the count equals the number of
            // files rewritten.
            ASSERT_EQ (again.opened.size(), (int) c.written.size());

            for (int i = 0; i < layout::programCount; ++i)
            {
                const bool isDeleted = std::find (c.deleted.begin(), c.deleted.end(), i) != c.deleted.end();
                const bool isWritten = std::find (c.written.begin(), c.written.end(), i) != c.written.end();
                // A file should exist if it was never deleted or if the export wrote it back.
                EXPECT_EQ (presetFile (i).existsAsFile(), ! isDeleted || isWritten) << expectedFileNames[i];
            }
        }
    }

    TEST_F (TfxPresetExportTest, ExistingFileIsLeftAsItIs)
    {
        folder.createDirectory();
        // File 01 exists with arbitrary content, so the export must stop at once and create no
        // other files.
        presetFile (0).replaceWithText ("not a preset");

        TestExport exporter (folder);
        exporter.run();

        EXPECT_TRUE (exporter.opened.isEmpty());
        EXPECT_EQ (presetFile (0).loadFileAsString(), "not a preset");
        EXPECT_EQ (fileNamesInFolder(), juce::StringArray (expectedFileNames[0]));
    }

    // A file that cannot be written completely must not appear at all: a
    // truncated file would otherwise stay forever, read-only, and stop every
    // later export. The export goes on with the next program.
    TEST_F (TfxPresetExportTest, FailedWriteLeavesNoFileBehind)
    {
        struct Case
        {
            const char* what;
            size_t bytesKept;
            bool failureReported;
        };

        const Case cases[] = {
            { "cannot open", 0, true },
            { "fails inside the header", 20, true },
            { "fails inside the bank", 40000, true },
            { "loses the bank's end without saying so", 78000, false },
        };

        // Index 2 is "03 Hard Left.tfx".
        constexpr int failing = 2;

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            folder.deleteRecursively();

            TestExport exporter (folder, [&] (const juce::File& file) -> std::unique_ptr<juce::FileOutputStream>
            {
                // Every other program gets the real stream.
                if (! isTemporaryFor (file, failing))
                    return nullptr;

                // A path under /proc cannot be created, so this stream fails to open.
                if (c.bytesKept == 0)
                    return std::make_unique<juce::FileOutputStream> (juce::File ("/proc/tolvane/cannot-exist"));

                // 20 bytes falls inside the 56-byte header and 40,000 inside the bank. The last
                // case keeps 78,000 of 78,844 bytes while every write reports success.
                return std::make_unique<ShortStream> (file, c.bytesKept, c.failureReported);
            });
            exporter.run();

            // All sixteen programs were attempted, so a failure does not end the export.
            EXPECT_EQ (exporter.opened.size(), layout::programCount);
            EXPECT_EQ (fileNamesInFolder(), expectedNamesWithout ({ failing }));

            // The next instance stops at 01, so the file stays missing rather
            // than corrupt.
            TfxPresetExport (folder).run();
            // The second run finds 01 present and stops, so 03 is never retried.
            EXPECT_FALSE (presetFile (failing).exists());
        }
    }

    // Another export or the user may create a file between the export's
    // test for it and the publishing of its own: that file is never
    // replaced, and the export stops there as at any existing file.
    TEST_F (TfxPresetExportTest, ATargetMadeWhileItsFileIsWrittenStaysUntouched)
    {
        constexpr int racing = 3;

        TestExport exporter (folder, [&] (const juce::File& file) -> std::unique_ptr<juce::FileOutputStream>
        {
            // The target is created after the existence check but while its temporary is being
            // written; returning null keeps the real stream for the temporary.
            if (isTemporaryFor (file, racing))
                presetFile (racing).replaceWithText ("made meanwhile");

            return nullptr;
        });
        exporter.run();

        EXPECT_EQ (presetFile (racing).loadFileAsString(), "made meanwhile");
        // Programs 0 to 3 opened streams, and nothing after 3 did.
        EXPECT_EQ (exporter.opened.size(), racing + 1);

        juce::StringArray expected;

        for (int i = 0; i <= racing; ++i)
            expected.add (expectedFileNames[i]);

        EXPECT_EQ (fileNamesInFolder(), expected);
    }

    TEST_F (TfxPresetExportTest, WritesNothingWithoutAFolder)
    {
        // An empty File has no path; the run must create nothing and must not fail.
        TfxPresetExport (juce::File()).run();

        // A regular file where the folder should be.
        folder.getParentDirectory().createDirectory();
        // A regular file now occupies the folder's path, so the folder cannot be created.
        folder.replaceWithText ("in the way");
        TestExport blocked (folder);
        blocked.run();

        EXPECT_TRUE (blocked.opened.isEmpty());
        EXPECT_TRUE (folder.existsAsFile());
        // The one file is the blocker, so neither run left anything under the data home.
        EXPECT_EQ (dataHome.get().findChildFiles (juce::File::findFiles, true).size(), 1);
    }

    // Instances created on several threads at once export at once: whoever
    // finishes a file first, every file ends up whole and no temporary is left.
    TEST_F (TfxPresetExportTest, ExportsAtTheSameTimeLeaveWholeFiles)
    {
        for (int round = 0; round < 5; ++round)
        {
            // Removing the parent as well makes the threads race on creating the directories.
            folder.getParentDirectory().deleteRecursively();
            std::vector<std::thread> threads;

            // Four exporters run on the same folder at once.
            for (int t = 0; t < 4; ++t)
                threads.emplace_back ([this] { TfxPresetExport (folder).run(); });

            for (auto& thread : threads)
                thread.join();

            ASSERT_EQ (fileNamesInFolder(), expectedNamesWithout ({})) << "round " << round;

            // Every file must have the full size, whichever thread published it.
            for (int i = 0; i < layout::programCount; ++i)
                EXPECT_EQ (presetFile (i).getSize(), TfxPresetExport::fileSize) << expectedFileNames[i];
        }
    }

    // An absolute XDG_DATA_HOME is used as given. An empty, relative or "~" value falls back to
    // HOME/.local/share, and a missing or relative HOME yields an empty path.
    TEST (TfxPresetFolder, DataHomeFollowsTheBaseDirectoryRules)
    {
        struct Case
        {
            const char* xdgDataHome;
            const char* home;
            const char* expected;
        };

        const Case cases[] = {
            { "/data/user", "/home/user", "/data/user" },
            { "", "/home/user", "/home/user/.local/share" },
            { "data/relative", "/home/user", "/home/user/.local/share" },
            { "~/data", "/home/user", "/home/user/.local/share" },
            { "", "", "" },
            { "", "home/relative", "" },
        };

        for (const auto& c : cases)
            EXPECT_EQ (TfxPresetExport::dataHomeFor (c.xdgDataHome, c.home).getFullPathName(),
                       juce::String (c.expected))
                << "XDG_DATA_HOME \"" << c.xdgDataHome << "\", HOME \"" << c.home << "\"";
    }

    TEST (TfxPresetFolder, DefaultFolderIsBelowXdgDataHome)
    {
        // Relies on the global environment having pointed XDG_DATA_HOME at the run's temporary
        // folder.
        EXPECT_EQ (TfxPresetExport::defaultSettingsFolder().getFullPathName(),
                   test::temporaryDataHome().getFullPathName() + "/Digidesign/DAE/Plug-In Settings/Tolvane2");
    }
}
} // namespace zb
