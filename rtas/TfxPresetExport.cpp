#include "rtas/TfxPresetExport.h"

#include "engine/bank/Document.h"
#include "engine/bank/ProgramLayout.h"
#include "rtas/RtasIdentity.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zb
{

namespace
{
    // The maker's products share this export; only they write settings files.
    bool isMakersProduct (const juce::String& name)
    {
        for (auto* prefix : { "Tessrel", "Tolvane", "Ambrel", "Lumrel" })
            if (name.startsWith (prefix))
                return true;

        return false;
    }

    TfxHeader headerFor (const juce::String& programName)
    {
        TfxHeader header;
        std::memset (&header, 0, sizeof (header));

        header.size = TfxPresetExport::fileSize;
        header.version = 0;
        std::memcpy (header.manufacturer, rtasIdentity::manufacturerCode, 4);
        std::memcpy (header.product, rtasIdentity::productCode, 4);
        std::memcpy (header.plugInType, rtasIdentity::effectTypeCode, 4);
        std::memcpy (header.chunkType, rtasIdentity::stateChunkCode, 4);

        // A program name holds at most 24 bytes; whole characters only.
        programName.copyToUTF8 (header.name, programLayout::nameSize + 1);
        return header;
    }

    static_assert (sizeof (TfxHeader) + programLayout::bankSize == TfxPresetExport::fileSize);
}

TfxPresetExport::TfxPresetExport (juce::File settingsFolder)
    : folder (std::move (settingsFolder))
{
}

void TfxPresetExport::run()
{
    if (! isMakersProduct (rtasIdentity::productName) || folder == juce::File())
        return;

    // Another instance may create the same folder at the same moment.
    if (folder.createDirectory().failed() && ! folder.isDirectory())
        return;

    auto document = std::make_unique<Document>();
    auto& firstValues = document->programData (0).values;
    juce::MemoryBlock bank;

    for (int program = 0; program < programLayout::programCount; ++program)
    {
        const auto name = document->programName (program);
        const auto header = headerFor (name);
        const auto target = folder.getChildFile (fileNameFor (program, name));

        if (target.exists())
            return;

        if (program != 0)
        {
            const auto& values = document->programData (program).values;
            std::copy (std::begin (values), std::end (values), std::begin (firstValues));
        }

        document->getBankChunk (bank);

        if (writePreset (target, header, bank) == Outcome::existing)
            return;
    }
}

TfxPresetExport::Outcome TfxPresetExport::writePreset (const juce::File& target, const TfxHeader& header,
                                                      const juce::MemoryBlock& bank)
{
    // Hidden and without the .tfx extension, so that a file left behind by a
    // crash never looks like a setting; the TemporaryFile deletes it otherwise.
    const juce::TemporaryFile temporary (
        target, folder.getChildFile ("." + target.getFileName() + "."
                                     + juce::String::toHexString (juce::Random().nextInt64()) + ".part"));
    const auto& file = temporary.getFile();

    if (! writeChecked (file, header, bank))
        return Outcome::skipped;

    file.setReadOnly (true);

    // Another instance, or the user, may have put a file there meanwhile: it
    // stays as it is, and the export stops as at any existing file.
    switch (publishWithoutReplacing (file, target))
    {
        case Publish::published:    return Outcome::written;
        case Publish::targetExists: return Outcome::existing;
        case Publish::failed:
        default:                    return Outcome::skipped;
    }
}

TfxPresetExport::Publish TfxPresetExport::publishWithoutReplacing (const juce::File& from, const juce::File& to)
{
    // Testing for the target and then renaming would replace a file made in
    // between: the test and the rename must be one step.
    const auto* source = from.getFullPathName().toRawUTF8();
    const auto* destination = to.getFullPathName().toRawUTF8();

    if (::renameat2 (AT_FDCWD, source, AT_FDCWD, destination, RENAME_NOREPLACE) == 0)
        return Publish::published;

    if (errno == EEXIST)
        return Publish::targetExists;

    // File systems without that rename: a new hard link never replaces
    // either; the temporary name then goes with the TemporaryFile.
    if (::link (source, destination) == 0)
        return Publish::published;

    return errno == EEXIST ? Publish::targetExists : Publish::failed;
}

bool TfxPresetExport::writeChecked (const juce::File& file, const TfxHeader& header, const juce::MemoryBlock& bank)
{
    {
        auto out = createOutputStream (file);

        if (out == nullptr || ! out->openedOk())
            return false;

        if (! out->write (&header, sizeof (header)) || ! out->write (bank.getData(), bank.getSize()))
            return false;

        out->flush();

        if (out->getStatus().failed())
            return false;
    }

    // Errors that only surface when the file is closed show as a short file.
    return file.getSize() == fileSize;
}

std::unique_ptr<juce::FileOutputStream> TfxPresetExport::createOutputStream (const juce::File& file)
{
    return std::make_unique<juce::FileOutputStream> (file);
}

juce::File TfxPresetExport::defaultSettingsFolder()
{
    // Without HOME the password entry names the home folder.
    const auto* home = std::getenv ("HOME");
    const auto homePath = home != nullptr ? juce::String::fromUTF8 (home)
                                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();

    const auto dataHome = dataHomeFor (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {}), homePath);
    return dataHome == juce::File() ? juce::File() : settingsFolderIn (dataHome);
}

juce::File TfxPresetExport::dataHomeFor (const juce::String& xdgDataHome, const juce::String& home)
{
    if (xdgDataHome.startsWithChar ('/'))
        return juce::File (xdgDataHome);

    if (home.startsWithChar ('/'))
        return juce::File (home).getChildFile (".local").getChildFile ("share");

    return {};
}

juce::File TfxPresetExport::settingsFolderIn (const juce::File& dataHome)
{
    return dataHome.getChildFile ("Digidesign")
        .getChildFile ("DAE")
        .getChildFile ("Plug-In Settings")
        .getChildFile (rtasIdentity::productName);
}

juce::String TfxPresetExport::fileNameFor (int program, const juce::String& name)
{
    return juce::String (program + 1).paddedLeft ('0', 2) + " " + name + ".tfx";
}

void installTfxPresets()
{
    TfxPresetExport (TfxPresetExport::defaultSettingsFolder()).run();
}

} // namespace zb
