/*
 * Reads whole files, and replaces, sets aside or removes them with POSIX calls, turning failures
 * into exceptions that carry the path and the errno text. A Descriptor owns each open file, so it
 * is closed on every way out, exceptions included. The steps of WriteAtomically must keep their
 * order: fill the temporary file, sync it, close it, rename it, sync the folder. Renaming before
 * the sync could leave the new name with incomplete content after a crash.
 */
#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace engine::files
{

namespace
{

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int a_fd) : m_fd(a_fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }

    int Get() const { return m_fd; }

    /// Returns errno of a failed close, or 0: a close can report a write that failed late.
    int Close()
    {
        // Cleared before closing, so that a second Close, from fail or the destructor, does
        // nothing and cannot hit a descriptor number that was reused meanwhile.
        const int fd = std::exchange(m_fd, -1);
        if (fd < 0 || close(fd) == 0)
            return 0;
        return errno;
    }

private:
    // Negative when there is nothing to close: after Close, or when the open itself failed.
    int m_fd;
};

std::runtime_error Failure(std::string_view a_what, const std::filesystem::path& a_path, int a_errno)
{
    return std::runtime_error(Describe(a_what, a_path, a_errno));
}

// "save.json" has an empty parent path, which open() would refuse, so it becomes ".".
std::filesystem::path FolderOf(const std::filesystem::path& a_path)
{
    const auto folder = a_path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

std::string Describe(std::string_view a_what, const std::filesystem::path& a_path, int a_errno)
{
    return std::string(a_what) + " " + a_path.string() + ": " + std::strerror(a_errno);
}

std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& a_path)
{
    Descriptor file(open(a_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
    {
        if (errno == ENOENT)
            return std::nullopt;
        throw Failure("Cannot open", a_path, errno);
    }
    std::vector<uint8_t> bytes;
    constexpr size_t CHUNK_BYTES = 64 * 1024;
    for (;;)
    {
        const size_t used = bytes.size();
        // Grows by a full chunk before each read and is trimmed to what arrived, so bytes holds
        // only file content whenever the loop goes round. A file of 100,000 bytes may arrive as
        // 65,536, then 34,464, then 0, which ends it.
        bytes.resize(used + CHUNK_BYTES);
        const ssize_t got = read(file.Get(), bytes.data() + used, CHUNK_BYTES);
        if (got < 0)
        {
            if (errno == EINTR)
            {
                bytes.resize(used);
                continue;
            }
            throw Failure("Cannot read", a_path, errno);
        }
        bytes.resize(used + static_cast<size_t>(got));
        if (got == 0)
            return bytes;
    }
}

void WriteAtomically(const std::filesystem::path& a_path, std::span<const uint8_t> a_bytes, unsigned a_mode)
{
    const std::filesystem::path folder = FolderOf(a_path);
    // In the same folder because rename() works only within one file system. mkostemp replaces the
    // X's in place, so temporary then holds the real name for the unlink and the rename.
    std::string temporary = (folder / ("." + a_path.filename().string() + ".tmp-XXXXXX")).string();
    Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0)
        throw Failure("Cannot create a file in", folder, errno);

    // Every later failure must take the temporary file away again.
    const auto fail = [&](std::string_view a_what, int a_errno)
    {
        // Closing and unlinking may overwrite errno, so the caller passes its value in beforehand.
        file.Close();
        unlink(temporary.c_str());
        return Failure(a_what, a_path, a_errno);
    };
    // mkostemp creates the file with owner-only access; fchmod sets a_mode exactly, whatever the
    // umask is.
    if (fchmod(file.Get(), static_cast<mode_t>(a_mode)) != 0)
        throw fail("Cannot set the mode of", errno);
    for (size_t done = 0; done < a_bytes.size();)
    {
        const ssize_t wrote = write(file.Get(), a_bytes.data() + done, a_bytes.size() - done);
        if (wrote < 0)
        {
            if (errno == EINTR)
                continue;
            throw fail("Cannot write", errno);
        }
        done += static_cast<size_t>(wrote);
    }
    if (fsync(file.Get()) != 0)
        throw fail("Cannot flush", errno);
    // Closed explicitly before the rename, so that a late write error still leaves the old file in
    // place.
    if (const int error = file.Close())
        throw fail("Cannot write", error);
    if (rename(temporary.c_str(), a_path.c_str()) != 0)
        throw fail("Cannot replace", errno);

    // The rename is durable only once the folder's entry is on disk.
    Descriptor folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() < 0 || fsync(folderFd.Get()) != 0)
        throw Failure("Cannot flush the folder", folder, errno);
}

void WriteAtomically(const std::filesystem::path& a_path, std::string_view a_text, unsigned a_mode)
{
    WriteAtomically(a_path, std::span(reinterpret_cast<const uint8_t*>(a_text.data()), a_text.size()), a_mode);
}

// "save.json" becomes something like "save.json.broken-20240501-123005"; if that name is taken,
// "-1" is added, then "-2" and so on.
std::filesystem::path SetAside(const std::filesystem::path& a_path)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    for (int attempt = 0;; ++attempt)
    {
        std::string name = a_path.filename().string() + ".broken-" + std::string(stamp);
        if (attempt > 0)
            name += "-" + std::to_string(attempt);
        std::filesystem::path aside = a_path.parent_path() / name;
        // link() then unlink() never replaces an earlier broken copy, unlike rename().
        if (link(a_path.c_str(), aside.c_str()) == 0)
        {
            if (unlink(a_path.c_str()) != 0)
                throw Failure("Cannot set aside", a_path, errno);
            return aside;
        }
        // Only a taken name leads to the next number; other errors of link() go on to the rename
        // below.
        if (errno == EEXIST)
            continue;
        // A directory, or a file system without hard links: rename, having made sure the name is free.
        std::error_code ignored;
        if (std::filesystem::exists(aside, ignored))
            continue;
        if (rename(a_path.c_str(), aside.c_str()) != 0)
            throw Failure("Cannot set aside", a_path, errno);
        return aside;
    }
}

void Remove(const std::filesystem::path& a_path)
{
    // A file already gone counts as removed, which BundleCache::Find relies on when it had nothing
    // to read.
    if (unlink(a_path.c_str()) != 0 && errno != ENOENT)
        throw Failure("Cannot remove", a_path, errno);
}

} // namespace engine::files
