/*
 * Replaces files through a temporary file and a rename, using POSIX calls. findDestination turns
 * the target into the regular file it names, following a symbolic link, or confirms that the
 * folder exists for a new file. check uses it with device and inode numbers to refuse a target
 * that is one of the inputs. write uses it to create a uniquely named temporary file beside the
 * destination, fill and flush it, then rename it over the destination. Each error message starts
 * with "cannot write" and the target path as given.
 */
#include "tools/outputfile/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zb
{

namespace
{
    std::string kindOf (mode_t mode)
    {
        if (S_ISDIR (mode))
            return "a folder";

        if (S_ISCHR (mode) || S_ISBLK (mode))
            return "a device";

        if (S_ISFIFO (mode))
            return "a FIFO";

        if (S_ISSOCK (mode))
            return "a socket";

        return "something else";
    }

    // Returns the text before the last slash: "out.png" gives ".", "/out.png" gives "/",
    // "a/b/out.png" gives "a/b".
    std::string folderOf (const std::string& path)
    {
        const auto slash = path.find_last_of ('/');

        if (slash == std::string::npos)
            return ".";

        return slash == 0 ? "/" : path.substr (0, slash);
    }

    // The file a write would replace: the target, or the file its link points to.
    struct Destination
    {
        std::string path;
        bool exists = false;
        // For an existing target, this holds the file's own status; a link has already been
        // followed by then. It is read only when exists is true.
        struct stat status {};
    };

    bool findDestination (const std::string& target, Destination& destination, std::string& error)
    {
        const auto fail = [&] (const std::string& reason)
        {
            error = "cannot write " + target + ": " + reason;
            return false;
        };

        destination.path = target;

        // lstat rather than stat, so a link is seen as a link and resolved below. Any error other
        // than a missing path is reported as it stands.
        if (::lstat (target.c_str(), &destination.status) != 0)
        {
            if (errno != ENOENT)
                return fail (std::strerror (errno));

            // A new file: its folder must be there to hold it.
            struct stat folder {};

            // A new file needs its folder to exist and to be a folder; stat's own error, such as a
            // missing folder, is reported.
            if (::stat (folderOf (target).c_str(), &folder) != 0)
                return fail (std::strerror (errno));

            if (! S_ISDIR (folder.st_mode))
                return fail (std::strerror (ENOTDIR));

            return true;
        }

        if (S_ISLNK (destination.status.st_mode))
        {
            char resolved[PATH_MAX];

            // realpath follows every link in a chain to an absolute path. A link to nothing fails
            // here with ENOENT.
            if (::realpath (target.c_str(), resolved) == nullptr || ::stat (resolved, &destination.status) != 0)
                return fail (errno == ENOENT ? "a link that points to no file" : std::strerror (errno));

            // From here on, the path is the resolved one. The temporary file then goes beside the
            // real file, and the rename replaces that file rather than the link.
            destination.path = resolved;
        }

        destination.exists = true;

        if (! S_ISREG (destination.status.st_mode))
            return fail (kindOf (destination.status.st_mode) + ", not a file");

        return true;
    }

    // write may accept fewer bytes than asked, so the loop resumes where it stopped. It retries
    // when a signal interrupts it, and treats a zero-byte write as EIO so that errno always
    // carries a reason.
    bool writeAll (int fd, const char* bytes, std::size_t size)
    {
        while (size > 0)
        {
            const auto written = ::write (fd, bytes, size);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
            {
                if (written == 0)
                    errno = EIO;

                return false;
            }

            bytes += written;
            size -= (std::size_t) written;
        }

        return true;
    }
}

OutputFile::OutputFile (std::string path) : target (std::move (path)) {}

bool OutputFile::check (const std::vector<std::string>& inputs, std::string& error) const
{
    Destination destination;

    if (! findDestination (target, destination, error))
        return false;

    if (! destination.exists)
        return true;

    for (const auto& input : inputs)
    {
        struct stat status {};

        // The same device and inode means the same file, whatever path or link names it. An input
        // that cannot be stat-ed is skipped.
        if (::stat (input.c_str(), &status) == 0 && status.st_dev == destination.status.st_dev
            && status.st_ino == destination.status.st_ino)
        {
            error = "cannot write " + target + ": it is the same file as " + input;
            return false;
        }
    }

    return true;
}

bool OutputFile::write (const void* bytes, std::size_t size, std::string& error) const
{
    Destination destination;

    if (! findDestination (target, destination, error))
        return false;

    // Beside the destination, so that the final rename stays within one file
    // system; hidden, and named after it, so that one left by a killed run
    // says where it came from.
    const auto folder = folderOf (destination.path);
    const auto name = destination.path.substr (destination.path.find_last_of ('/') + 1);
    // Example: destination /data/out.png in process 4321 gives /data/.out.png.tmp4321-0, then -1
    // and so on. The name is cut to 200 characters before the suffix is added.
    const auto stem = folder + "/." + name.substr (0, 200) + ".tmp" + std::to_string (::getpid()) + "-";
    std::string temporary;
    int fd = -1;

    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        temporary = stem + std::to_string (attempt);
        // O_EXCL never opens an existing file, so a leftover from another run just moves on to the
        // next number. Any error other than EEXIST ends the attempts at once.
        fd = ::open (temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

        if (fd < 0 && errno != EEXIST)
            break;
    }

    if (fd < 0)
    {
        error = "cannot write " + target + ": " + std::strerror (errno);
        return false;
    }

    // The replacement keeps the permissions of the file it replaces.
    bool written = (! destination.exists || ::fchmod (fd, destination.status.st_mode & 07777) == 0)
                   && writeAll (fd, static_cast<const char*> (bytes), size)
                   && ::fsync (fd) == 0;
    // errno is taken right after the chain above, before close or unlink can change it. It is used
    // only when a step failed.
    int reason = errno;

    // A close error replaces the result only when every step before it succeeded, so the first
    // failure's reason is the one reported.
    if (::close (fd) != 0 && written)
    {
        written = false;
        reason = errno;
    }

    // Within one file system, rename swaps in the new file in a single step, so the destination
    // holds either the old contents or the complete new ones.
    if (written && ::rename (temporary.c_str(), destination.path.c_str()) != 0)
    {
        written = false;
        reason = errno;
    }

    // On any failure, the temporary file is removed and the destination is left untouched.
    if (! written)
    {
        ::unlink (temporary.c_str());
        error = "cannot write " + target + ": " + std::strerror (reason);
    }

    return written;
}

} // namespace zb
