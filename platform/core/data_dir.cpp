/*
 * Chooses the data folder, renames symbolic links found in it and probes whether a file can be
 * created there. Nothing here creates the folder itself, so the probe fails while it is missing.
 */
#include "platform/core/data_dir.h"

#include "platform/core/log.h"

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

namespace qt {

std::string resolveDataDir(const std::string& override) {
    if (!override.empty()) return override;
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        // An empty variable counts as unset, so an empty HOME falls through to the relative
        // .quarrytrail.
        return v && *v ? v : "";
    };
    if (auto d = env("QUARRYTRAIL_DATA_DIR"); !d.empty()) return d;
    if (auto d = env("XDG_DATA_HOME"); !d.empty()) return d + "/quarrytrail";
    if (auto d = env("HOME"); !d.empty()) return d + "/.local/share/quarrytrail";
    return ".quarrytrail";
}

void setAsideLinks(const std::string& dataDir, Log& log) {
    namespace fs = std::filesystem;
    constexpr int kMaxDepth = 3;
    std::error_code ec;
    // Gathered first and renamed after the walk, so the folders do not change under the iterator.
    std::vector<fs::path> links;
    // The iterator does not descend through links to folders.
    for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        // Depth starts at 0: a/b/c/x is still seen at depth 3, but not entered if it is a folder.
        if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
        // Skipping .link keeps a link moved aside earlier from gaining a second suffix at the next
        // start.
        if (it->is_symlink(ec) && it->path().extension() != ".link") links.push_back(it->path());
    }
    for (const fs::path& link : links) {
        const fs::path aside = link.string() + ".link";
        fs::rename(link, aside, ec);
        log.error("data folder: " + link.string() + " is a link, which the game does not follow; " +
                  (ec ? "cannot move it (" + ec.message() + ")" : "moved aside as " + aside.string()));
    }
}

bool canWriteIn(const std::string& dataDir) {
    static std::atomic<unsigned> counter{0};
    const std::string probe = dataDir + "/.write-test." + std::to_string(::getpid()) + "." +
                              std::to_string(std::random_device{}()) + "." + std::to_string(counter++);
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace qt
