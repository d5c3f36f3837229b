#include "platform/core/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qt {
namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A name of this process's own, so that two copies of the game writing one file never share a
// temporary file (one would truncate or rename away the other's).
std::string temporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

// Temporary files of `path` left by processes that were killed mid-write: each writer's file
// carries its process id, and one whose process is gone is never finished. A live process (ours,
// another copy of the game, or an unrelated one that reuses the id) keeps its file.
void removeAbandonedTemporaries(const std::string& path) {
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove(it->path(), ec);
    }
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error, unsigned mode) {
    const std::string tmp = temporaryName(path);
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), flags, mode_t(mode));
    if (fd < 0 && errno == EEXIST) { // left by a crashed process that had our id: nobody writes it
        ::unlink(tmp.c_str());
        fd = ::open(tmp.c_str(), flags, mode_t(mode));
    }
    bool ok = fd >= 0;
    // The mode asked for, whatever the umask leaves: a secret must not be readable by others.
    ok = ok && ::fchmod(fd, mode_t(mode)) == 0;
    ok = ok && writeAll(fd, data) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = std::strerror(errno);
        if (fd >= 0) ::unlink(tmp.c_str());
        return false;
    }
    removeAbandonedTemporaries(path);
    syncDirectory(fs::path(path).parent_path());
    return true;
}

std::string describe(FileRead result, const std::string& reason) {
    switch (result) {
    case FileRead::Ok:
        return "was read";
    case FileRead::Missing:
        return "is missing";
    case FileRead::NotAFile:
        return "is not a regular file (a link, a folder or a device)";
    case FileRead::TooLarge:
        return "is over its size limit";
    case FileRead::Unreadable:
        return "cannot be read (" + reason + ")";
    }
    return "cannot be read";
}

FileRead readDataFile(const std::string& path, std::size_t maxBytes, std::string& data, std::string* reason,
                      Links links) {
    // Non-blocking: a pipe in the file's place must not hold the game; a link fails with ELOOP.
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refused ? O_NOFOLLOW : 0));
    if (fd < 0) {
        const int error = errno;
        if (reason) *reason = std::strerror(error);
        if (error == ENOENT || error == ENOTDIR) return FileRead::Missing;
        return error == ELOOP || error == ENXIO || error == EISDIR ? FileRead::NotAFile
                                                                   : FileRead::Unreadable;
    }
    struct stat st {};
    FileRead result = FileRead::Ok;
    if (::fstat(fd, &st) != 0)
        result = FileRead::Unreadable;
    else if (!S_ISREG(st.st_mode))
        result = FileRead::NotAFile;
    else if (std::uint64_t(st.st_size) > maxBytes)
        result = FileRead::TooLarge;
    if (result == FileRead::Ok) {
        // Read to the limit and one byte past it: a file that grows meanwhile is still bounded.
        data.assign(std::size_t(st.st_size), '\0');
        std::size_t done = 0;
        for (;;) {
            if (done == data.size()) data.resize(std::min(maxBytes + 1, data.size() + 4096));
            const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                if (reason) *reason = std::strerror(errno);
                result = FileRead::Unreadable;
                break;
            }
            if (n == 0) break;
            done += std::size_t(n);
            if (done > maxBytes) {
                result = FileRead::TooLarge;
                break;
            }
        }
        data.resize(result == FileRead::Ok ? done : 0);
    }
    ::close(fd);
    return result;
}

bool readSmallFile(const std::string& path, std::size_t maxBytes, std::string& data) {
    return readDataFile(path, maxBytes, data) == FileRead::Ok;
}

} // namespace qt
