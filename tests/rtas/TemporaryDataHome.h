#pragma once

#include <juce_core/juce_core.h>

namespace zb::test
{

/** A fresh, empty temporary folder that deletes itself. */
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    const juce::File& get() const noexcept { return folder; }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryFolder)
};

/** The XDG_DATA_HOME of the whole test run: a temporary folder, so that no
    instance created by a test exports into the user's data folder.
*/
juce::File temporaryDataHome();

/** Points XDG_DATA_HOME at a fresh temporary folder of its own while it lives. */
class ScopedDataHome
{
public:
    ScopedDataHome();
    ~ScopedDataHome();

    const juce::File& get() const noexcept { return folder.get(); }

    /** Where the presets of an instance created meanwhile go. */
    juce::File presetFolder() const;

private:
    TemporaryFolder folder;
    juce::String previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedDataHome)
};

} // namespace zb::test
