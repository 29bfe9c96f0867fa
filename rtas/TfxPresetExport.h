#pragma once

#include "rtas/TfxHeader.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace zb
{

/** Writes the 16 built-in programs as Pro Tools settings files into one folder:
    "01 Left to Right.tfx" to "16 Init.tfx". File i holds the TfxHeader and a
    whole bank: the built-in bank with program i's values in program 0's record
    (record 0 keeps its version and name), which is what Pro Tools hands back to
    the processor as its state when the user applies the setting.

    The files are written once per machine: the export stops at the first file
    that already exists, so a later instance costs one existence test. Each file
    appears complete or not at all: it is written to a hidden temporary file
    beside it, checked, marked read-only, and only then renamed into place, in
    one step that never replaces a file: one that appeared meanwhile (another
    export, the user) stays untouched and stops the export. A file that cannot
    be written is skipped and the export goes on.

    Threads: runs on the thread that creates an instance and keeps no state.
    Two exports at once (instances created on two threads) can only race on the
    final rename, where the first wins and the other stops.
*/
class TfxPresetExport
{
public:
    /** An empty folder makes run() write nothing. */
    explicit TfxPresetExport (juce::File settingsFolder);
    virtual ~TfxPresetExport() = default;

    void run();

    /** The folder below the user's data folder ($XDG_DATA_HOME, by default
        ~/.local/share) that Pro Tools' settings live in on this platform, or an
        empty File when no data folder can be determined.
    */
    static juce::File defaultSettingsFolder();

    /** The user's data folder from the two variables' values: XDG_DATA_HOME when
        it is an absolute path, otherwise HOME/.local/share; empty when neither
        gives an absolute path (relative values are invalid, not relative to
        whatever the host's working directory happens to be).
    */
    static juce::File dataHomeFor (const juce::String& xdgDataHome, const juce::String& home);

    /** "Digidesign/DAE/Plug-In Settings/Tolvane2" below a data folder. */
    static juce::File settingsFolderIn (const juce::File& dataHome);

    /** "05 Fast to Slow.tfx" for program index 4 and its name. */
    static juce::String fileNameFor (int program, const juce::String& name);

    static constexpr int fileSize = 78844;

protected:
    /** The stream a temporary file is written through: a seam for tests that
        make writes fail.
    */
    virtual std::unique_ptr<juce::FileOutputStream> createOutputStream (const juce::File& file);

private:
    enum class Outcome
    {
        written,
        skipped,
        existing
    };

    enum class Publish
    {
        published,
        targetExists,
        failed
    };

    // Gives the complete temporary file the target's name in one step that
    // never replaces a file of that name.
    static Publish publishWithoutReplacing (const juce::File& from, const juce::File& to);

    Outcome writePreset (const juce::File& target, const TfxHeader& header, const juce::MemoryBlock& bank);
    bool writeChecked (const juce::File& file, const TfxHeader& header, const juce::MemoryBlock& bank);

    const juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TfxPresetExport)
};

/** The export that every instance of the RTAS-style deliverable runs at the end
    of its construction, into defaultSettingsFolder().
*/
void installTfxPresets();

} // namespace zb
