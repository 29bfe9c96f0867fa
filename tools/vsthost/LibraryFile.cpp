#include "tools/vsthost/LibraryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zb
{

namespace
{
    // The ELF class and byte order dlopen accepts in this process; files of
    // another kind it rejects before mapping anything.
    constexpr unsigned char nativeClass = sizeof (void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    constexpr unsigned char nativeData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

    bool readAt (int fd, void* buffer, std::size_t size, std::uint64_t offset)
    {
        return ::pread (fd, buffer, size, (off_t) offset) == (ssize_t) size;
    }

    constexpr std::uint64_t beyondAnyFile = std::numeric_limits<std::uint64_t>::max();

    // The bytes the file must hold for its headers and every segment to be
    // there, or 0 when the file is not a native ELF file this check reads.
    std::uint64_t bytesNeeded (int fd, std::uint64_t fileSize)
    {
        ElfW (Ehdr) header {};

        if (fileSize < SELFMAG || ! readAt (fd, header.e_ident, SELFMAG, 0) || std::memcmp (header.e_ident, ELFMAG, SELFMAG) != 0)
            return 0;

        if (fileSize < sizeof (header))
            return sizeof (header);

        if (! readAt (fd, &header, sizeof (header), 0) || header.e_ident[EI_CLASS] != nativeClass
            || header.e_ident[EI_DATA] != nativeData || header.e_phentsize != sizeof (ElfW (Phdr)))
            return 0;

        const std::uint64_t tableEnd = (std::uint64_t) header.e_phoff + (std::uint64_t) header.e_phnum * sizeof (ElfW (Phdr));

        if (tableEnd < header.e_phoff)
            return beyondAnyFile;

        if (tableEnd > fileSize)
            return tableEnd;

        std::vector<ElfW (Phdr)> segments (header.e_phnum);

        if (! segments.empty() && ! readAt (fd, segments.data(), segments.size() * sizeof (ElfW (Phdr)), header.e_phoff))
            return 0;

        std::uint64_t needed = tableEnd;

        for (const auto& segment : segments)
        {
            const std::uint64_t end = (std::uint64_t) segment.p_offset + (std::uint64_t) segment.p_filesz;

            needed = std::max (needed, end < segment.p_offset ? beyondAnyFile : end);
        }

        return needed;
    }
}

bool LibraryFile::check (const std::string& path, std::string& error)
{
    // Not blocking: a FIFO given as the plug-in must not wait for a writer.
    const int fd = ::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

    if (fd < 0)
    {
        error = "cannot load " + path + ": " + std::strerror (errno);
        return false;
    }

    struct stat status {};
    const bool isFile = ::fstat (fd, &status) == 0 && S_ISREG (status.st_mode);
    const std::uint64_t size = isFile ? (std::uint64_t) status.st_size : 0;
    const std::uint64_t needed = isFile ? bytesNeeded (fd, size) : 0;
    ::close (fd);

    if (! isFile)
    {
        error = "cannot load " + path + ": not a file";
        return false;
    }

    if (needed > size)
    {
        error = "cannot load " + path + ": the file is truncated (it has " + std::to_string (size) + " bytes, its ELF headers need "
                + (needed == beyondAnyFile ? std::string ("more than any file holds") : std::to_string (needed)) + ")";
        return false;
    }

    return true;
}

} // namespace zb
