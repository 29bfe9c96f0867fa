#include "TemporaryDataHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zb::test
{

TemporaryFolder::TemporaryFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("tolvane-rtas-test", {}, false))
{
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    folder.deleteRecursively();
}

namespace
{
    class DataHomeEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            folder = std::make_unique<TemporaryFolder>();
            ::setenv ("XDG_DATA_HOME", folder->get().getFullPathName().toRawUTF8(), 1);
        }

        void TearDown() override
        {
            folder.reset();
        }

        std::unique_ptr<TemporaryFolder> folder;
    };

    DataHomeEnvironment* const environment =
        static_cast<DataHomeEnvironment*> (testing::AddGlobalTestEnvironment (new DataHomeEnvironment));
}

juce::File temporaryDataHome()
{
    return environment->folder->get();
}

} // namespace zb::test
