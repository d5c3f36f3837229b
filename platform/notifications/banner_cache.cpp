/*
 * Turns a banner's web address into a local file, so that whoever shows the notification needs no
 * network code. A request first works out the file name from the address and looks for that file
 * in the folder; only when it is absent does the blocking fetch run, and a good answer is written
 * under the same name. Failures end in one log line and an empty string, and leave no state
 * behind, so the next request tries again.
 */
#include "platform/notifications/banner_cache.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/net/blocking_fetch.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace qt::notifications {

namespace {
namespace fs = std::filesystem;

constexpr std::size_t kMaxBannerBytes = 2 << 20;

// The last segment of the address's path, with only safe characters left in it.
std::string fileNameOf(const std::string& url) {
    // With no "?" or "#" the whole address is kept. For a path ending in "/img/pic%201.png?v=2"
    // the query goes first, then the folders, and the loop turns the percent sign into "_":
    // "pic_201.png".
    std::string path = url.substr(0, url.find_first_of("?#"));
    path = path.substr(path.find_last_of('/') + 1);
    std::string name;
    for (const unsigned char c : path)
        name += std::isalnum(c) || c == '.' || c == '-' || c == '_' ? char(c) : '_';
    // A segment made only of dots, or an address ending in a slash, leaves nothing here and
    // becomes "banner".
    while (!name.empty() && name.front() == '.')
        name.erase(0, 1);
    return name.empty() ? "banner" : name;
}

} // namespace

BannerCache::BannerCache(std::string folder, net::TlsTrust trust, Log& log)
    : folder_(std::move(folder)), trust_(std::move(trust)), log_(log) {}

// Addresses that end alike (on two servers) are kept apart by the address's hash.
std::string BannerCache::pathFor(const std::string& url) const {
    char hash[20];
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(url));
    return folder_ + "/" + hash + "-" + fileNameOf(url);
}

std::string BannerCache::localFile(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        log_.error("notifications: the banner " + url + " is not an https address; shown without it");
        return {};
    }
    const std::string path = pathFor(url);
    std::error_code ec;
    // Existence is the whole test: a kept file is neither refetched nor compared with the
    // server's.
    if (fs::exists(path, ec)) return path;
    std::string error;
    // One byte more than the limit is allowed through, so a banner of exactly 2097152 bytes is
    // kept while a longer one is still recognised by the size check below.
    const auto response =
        net::fetchBlocking(url, {.maxBytes = kMaxBannerBytes + 1, .timeoutSeconds = 15, .connectSeconds = 10},
                           trust_, net::Schemes::HttpsOnly, error);
    if (response && response->status != 200) error = "status " + std::to_string(response->status);
    if (response && response->bodyStart.size() > kMaxBannerBytes) error = "larger than 2 MiB";
    if (error.empty()) {
        // The error code is not looked at; the write that follows decides whether the path is
        // returned.
        fs::create_directories(folder_, ec);
        if (writeFileAtomically(path, response->bodyStart, error)) return path;
    }
    log_.error("notifications: cannot fetch the banner " + url + " (" + error + "); shown without it");
    return {};
}

} // namespace qt::notifications
