/*
 * Keeps the bank as one fixed-size struct of a version word and the program records, so values,
 * names and chunks are read and written in place; chunk loads go through DocumentConverter, which
 * writes the bank or record only when its conversion succeeds.
 */
#include "engine/bank/Document.h"

#include "engine/bank/DocumentConverter.h"
#include "engine/bank/FactoryBank.h"
#include "engine/bank/NameDecoder.h"

#include <cstring>

namespace zb
{

Document::Document()
{
    // If the factory conversion fails, the bank stays all zero apart from its version, since
    // convertBank writes nothing on failure.
    std::memset (&bank, 0, sizeof (bank));
    bank.version = programLayout::currentVersion;

    const bool loaded = DocumentConverter().convertBank (FactoryBank::chunk(), FactoryBank::chunkSize(), &bank);
    jassertquiet (loaded);
}

ProgramRecord& Document::programData (int program) noexcept
{
    jassert (isProgramIndex (program));
    return bank.programs[program];
}

const ProgramRecord& Document::programData (int program) const noexcept
{
    jassert (isProgramIndex (program));
    return bank.programs[program];
}

float Document::valueAt (int program, int parameter) const noexcept
{
    jassert (parameter >= 0 && parameter < programLayout::parameterCount);
    return programData (program).values[parameter];
}

void Document::setValueAt (int program, int parameter, float value) noexcept
{
    jassert (parameter >= 0 && parameter < programLayout::parameterCount);
    programData (program).values[parameter] = value;
}

juce::String Document::programName (int program) const
{
    if (! isProgramIndex (program))
        return {};

    return NameDecoder::text (reinterpret_cast<const unsigned char*> (bank.programs[program].name), programLayout::nameSize);
}

void Document::setProgramName (int program, const juce::String& name)
{
    if (! isProgramIndex (program))
        return;

    auto& field = bank.programs[program].name;
    // Clearing first drops the old name's tail: copyToUTF8 writes only the new bytes and their
    // zero, so a shorter name would otherwise leave bytes of the longer one after its terminator.
    std::memset (field, 0, sizeof (field));
    name.copyToUTF8 (field, sizeof (field));
}

void Document::getBankChunk (juce::MemoryBlock& block) const
{
    block.replaceAll (&bank, sizeof (bank));
}

void Document::getProgramChunk (juce::MemoryBlock& block, int program) const
{
    // An out-of-range index leaves the block as it was, rather than emptying it.
    if (isProgramIndex (program))
        block.replaceAll (&bank.programs[program], sizeof (ProgramRecord));
}

bool Document::loadBankChunk (const void* data, std::int64_t size)
{
    return DocumentConverter().convertBank (data, size, &bank);
}

bool Document::loadProgramChunk (const void* data, std::int64_t size, int program)
{
    return isProgramIndex (program)
        && DocumentConverter().convertProgram (data, size, &bank.programs[program], programLayout::currentVersion);
}

} // namespace zb
