/*
 * Redirects XDG_DATA_HOME into temporary folders so that tests never write into the real data
 * folder. A global gtest environment creates one folder before the first test, points the variable
 * at it for the whole run and deletes it at teardown. `temporaryDataHome` hands that folder out.
 * `ScopedDataHome` points the variable at a folder of its own and, when destroyed, sets back the
 * value it read at construction.
 */
#include "TemporaryDataHome.h"

#include "rtas/TfxPresetExport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zb::test
{

TemporaryFolder::TemporaryFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("tolvane-rtas-test", {}, false))
{
    // getNonexistentChildFile only picks an unused name, so the folder must still be created here
    // to start out existing and empty.
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    folder.deleteRecursively();
}

namespace
{
    // The final 1 makes setenv overwrite any value already set.
    void setDataHome (const juce::String& path)
    {
        ::setenv ("XDG_DATA_HOME", path.toRawUTF8(), 1);
    }

    class DataHomeEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            folder = std::make_unique<TemporaryFolder>();
            setDataHome (folder->get().getFullPathName());
        }

        void TearDown() override
        {
            folder.reset();
        }

        std::unique_ptr<TemporaryFolder> folder;
    };

    // gtest takes ownership of the environment and runs SetUp before the first test; the pointer
    // is kept only to reach its folder.
    DataHomeEnvironment* const environment =
        static_cast<DataHomeEnvironment*> (testing::AddGlobalTestEnvironment (new DataHomeEnvironment));
}

juce::File temporaryDataHome()
{
    // The folder exists only between SetUp and TearDown, so this must not be called outside the
    // test run.
    return environment->folder->get();
}

ScopedDataHome::ScopedDataHome()
    : previous (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {}))
{
    setDataHome (folder.get().getFullPathName());
}

ScopedDataHome::~ScopedDataHome()
{
    setDataHome (previous);
}

juce::File ScopedDataHome::presetFolder() const
{
    return TfxPresetExport::settingsFolderIn (folder.get());
}

} // namespace zb::test
