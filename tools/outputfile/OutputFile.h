#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zb
{

// A file a tool writes for the user. The new contents go to a temporary file
// beside the target, and only once every byte is written and flushed does it
// take the target's place: a run that fails part-way (a full disk, a file
// size limit) leaves the old file as it was, or no file, never a partial one.
//
// A target is only ever a regular file: a folder, a device or a FIFO given as
// the output is refused, not replaced, and so is the very file (by any path or
// link) the tool reads its input from. A target that is a symbolic link is
// written where the link points, as writing through the link would.
class OutputFile
{
public:
    explicit OutputFile (std::string path);

    // False, with a message naming the file, when the target cannot be
    // replaced: its folder is missing, it is not a regular file, or it is the
    // same file as one of inputs. Tools call it before they do their work.
    bool check (const std::vector<std::string>& inputs, std::string& error) const;

    // Replaces the target with bytes; false, with a message naming the
    // target, when any step fails, in which case nothing is left behind.
    bool write (const void* bytes, std::size_t size, std::string& error) const;

    const std::string& path() const noexcept { return target; }

private:
    std::string target;
};

} // namespace zb
