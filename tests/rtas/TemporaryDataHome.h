#pragma once

#include <juce_core/juce_core.h>

namespace zb::test
{

/** The XDG_DATA_HOME that every instance created in these tests exports its
    presets into: a fresh temporary folder for the whole run, removed afterwards.
*/
juce::File temporaryDataHome();

/** A fresh, empty temporary folder that deletes itself. */
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    const juce::File& get() const noexcept { return folder; }

private:
    juce::File folder;
};

} // namespace zb::test
