#pragma once

#include <cstdint>

namespace zb
{

/** Brings program records and banks stored by any earlier version (0 to 4)
    to the current layout, one version step at a time.

    Sources are raw bytes as a host or a file hands them over: they may be
    unaligned, shorter than they claim, or made up. The size is checked against
    the layout before anything is read, nothing past the layout is ever read,
    and the destination is written only when the whole conversion succeeds.

    Holds no data; it works on the caller's thread and on memory the caller
    owns, and allocates the scratch records of the steps.
*/
class DocumentConverter
{
public:
    DocumentConverter() = default;
    virtual ~DocumentConverter() = default;

    /** Converts one program record to targetVersion (0 to 5, not older than the
        record) and writes it, the size of a record of targetVersion, to the
        destination. A record of targetVersion is copied unchanged.
    */
    bool convertProgram (const void* source, std::int64_t size, void* destination, int targetVersion) const;

    /** Converts a bank of version 0 to 5 to the current version and writes the
        78,788-byte result to the destination. A record of the bank that cannot
        be converted is left zero-filled and the rest still loads. Every record
        of the result carries the current version.
    */
    bool convertBank (const void* source, std::int64_t size, void* destination) const;
};

} // namespace zb
