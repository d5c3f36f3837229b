/*
 * Keeps a marker file beside a data file while that file is being opened, so that a later run can
 * tell that an open never finished. The constructor creates the marker and the destructor unlinks
 * it; one left behind by a finished process points to a crash. setAsideFilesOfCrashedOpens must
 * run before this process makes markers of its own, because it takes those with its own pid as
 * left over too.
 */
#include "platform/core/opening_marker.h"

#include "platform/core/log.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace qt {
namespace fs = std::filesystem;

namespace {

constexpr const char* kInfix = ".opening.";
constexpr int kMaxDepth = 4; // the data folder's own layout is two folders deep

bool processIsGone(long pid) {
    // Our own pid on a leftover marker means the number was used again. Signal 0 delivers nothing
    // and only checks: ESRCH means no such process, while a refusal for lack of permission means
    // it is alive.
    return pid == long(::getpid()) || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

// The file a marker names, or empty when `name` is not a marker of a finished process.
fs::path markedFile(const fs::path& marker) {
    const std::string name = marker.filename().string();
    // The last infix counts, so a file name may contain it too. "a.db.opening.412-0" yields digits
    // "412" and the file "a.db".
    const auto at = name.rfind(kInfix);
    if (at == std::string::npos || at == 0) return {};
    const std::string rest = name.substr(at + std::char_traits<char>::length(kInfix));
    const std::string digits = rest.substr(0, rest.find('-'));
    // Nine digits at most, so the number fits a 32-bit pid_t.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        return {};
    if (!processIsGone(std::strtol(digits.c_str(), nullptr, 10))) return {};
    return marker.parent_path() / name.substr(0, at);
}

} // namespace

OpeningMarker::OpeningMarker(const std::string& path) {
    // Each open has a marker of its own: two threads opening one file do not share one.
    static std::atomic<unsigned> counter{0};
    const std::string name = path + kInfix + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // marker_ stays empty, so the destructor removes nothing.
    if (fd < 0) return;
    ::close(fd);
    marker_ = name;
}

OpeningMarker::~OpeningMarker() {
    if (!marker_.empty()) ::unlink(marker_.c_str());
}

void setAsideFilesOfCrashedOpens(const std::string& dataDir, Log& log) {
    if (dataDir.empty()) return;
    std::error_code ec;
    // Collected first, so that the folders are not changed while the iterator walks them.
    std::vector<fs::path> markers;
    for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
        if (it->is_regular_file(ec) && !markedFile(it->path()).empty()) markers.push_back(it->path());
    }
    for (const fs::path& marker : markers) {
        const fs::path file = markedFile(marker);
        fs::remove(marker, ec);
        // symlink_status does not follow links, so a symbolic link is left alone.
        if (!fs::is_regular_file(fs::symlink_status(file, ec))) continue; // gone already, or not ours
        const fs::path aside = file.string() + ".corrupt";
        fs::rename(file, aside, ec);
        if (ec)
            log.error("cached file " + file.string() +
                      " was being opened when a run ended; cannot set it aside (" + ec.message() + ")");
        else
            log.error("cached file " + file.string() + " was being opened when a run ended; set aside as " +
                      aside.string() + " instead of opening it again");
    }
}

} // namespace qt
