#pragma once

#include <string>

namespace zb
{

// The checks a plug-in's shared library passes before dlopen sees it. The
// loader maps the library's segments straight from the file: a segment that
// reaches past the end of a cut-short file is mapped all the same, and the
// first touch of a page beyond the end kills the host with SIGBUS inside
// dlopen. A file that does not even hold the segments its program headers
// describe is refused here with a message instead.
class LibraryFile
{
public:
    // False, with a message naming path, when path is not a regular file or
    // is an ELF file of this machine's kind cut short. Anything else that is
    // wrong with the file is left to dlopen to report.
    static bool check (const std::string& path, std::string& error);
};

} // namespace zb
