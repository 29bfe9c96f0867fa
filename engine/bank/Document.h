#pragma once

#include "engine/bank/ProgramLayout.h"
#include "engine/bank/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace zb
{

/** The bank of 16 programs of the current version that the host stores as the
    plug-in's chunk. A new document holds the built-in bank.

    Program indices are 0 to 15 and parameter indices 0 to 1,223; callers pass
    no others (operations on names and chunks ignore them, value access asserts).

    Threads: the document has no lock and is never touched by the audio thread.
    The processor reads and writes it from the host's program and state calls
    and the editor's edits, one at a time; the preset export uses a document of
    its own.
*/
class Document
{
public:
    Document();
    virtual ~Document() = default;

    ProgramRecord& programData (int program) noexcept;
    const ProgramRecord& programData (int program) const noexcept;

    float valueAt (int program, int parameter) const noexcept;
    void setValueAt (int program, int parameter, float value) noexcept;

    /** The UTF-8 name bytes up to the first zero, at most 24; ill-formed bytes
        read as U+FFFD. Empty when the first byte is zero.
    */
    juce::String programName (int program) const;

    /** Clears the 24 name bytes and writes the name as UTF-8 with its terminating
        zero: at most 23 bytes of whole characters are kept.
    */
    void setProgramName (int program, const juce::String& name);

    /** Exactly the 78,788 bytes of the bank: version, then the 16 records. */
    void getBankChunk (juce::MemoryBlock& block) const;

    /** Exactly the 4,924 bytes of one record. */
    void getProgramChunk (juce::MemoryBlock& block, int program) const;

    /** Converts a bank of any stored version into the document. On failure
        (an unknown version, data shorter than its layout) nothing changes.
    */
    bool loadBankChunk (const void* data, std::int64_t size);

    /** Converts one record of any stored version into program slot `program`.
        On failure nothing changes.
    */
    bool loadProgramChunk (const void* data, std::int64_t size, int program);

private:
    struct Bank
    {
        std::int32_t version;
        ProgramRecord programs[programLayout::programCount];
    };

    static_assert (sizeof (Bank) == programLayout::bankSize);

    static bool isProgramIndex (int program) noexcept
    {
        return program >= 0 && program < programLayout::programCount;
    }

    Bank bank;

    JUCE_DECLARE_NON_COPYABLE (Document)
};

} // namespace zb
