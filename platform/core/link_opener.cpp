#include "platform/core/link_opener.h"

#include "platform/core/log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qt {

namespace {

constexpr std::array<std::string_view, 6> kSchemes{"https", "http", "market", "mailto", "twitter", "fb"};

// The scheme before the first ':', lower-cased; empty when the text has none.
std::string schemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        const bool valid = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        if (!valid) return {};
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

} // namespace

bool isOpenableLink(std::string_view url) {
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes are negative and would count as below 0x20 without
        // this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    if (control) return false;
    const std::string scheme = schemeOf(url);
    // A link without a scheme yields an empty string, which matches no entry and is refused.
    return std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
}

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const auto end = dirs.find(':');
        const std::string dir(dirs.substr(0, end));
        dirs = end == std::string_view::npos ? std::string_view{} : dirs.substr(end + 1);
        // An empty PATH entry traditionally means the current directory; it is skipped here.
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// A last pass without blocking: an opener that is still running is neither killed nor waited for.
LinkOpener::~LinkOpener() {
    reapFinished();
}

bool LinkOpener::open(const std::string& url, Log& log) {
    reapFinished();
    if (!isOpenableLink(url)) {
        const std::string scheme = schemeOf(url);
        log.error("open-url: refused a link " +
                  (scheme.empty() ? "without a scheme" : "of scheme " + scheme));
        return false;
    }
    if (program_.empty()) {
        log.info("open-url: no link opener here; link: " + url);
        return true;
    }
    // posix_spawn names a program it cannot run only where the child shares the parent's memory
    // until its exec (glibc's clone with CLONE_VFORK); under qemu-user, and in C libraries that fork
    // instead, it succeeds and the child exits 127 unseen. A program that is not there is told here.
    if (access(program_.c_str(), X_OK) != 0) {
        log.error("open-url: cannot start " + program_ + ": " + std::strerror(errno));
        return false;
    }
    // argv, not a command line: the link reaches the opener as one argument, whatever it holds.
    std::string programArg = program_, urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, program_.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        log.error("open-url: cannot start " + program_ + ": " + std::strerror(failed));
        return false;
    }
    children_.push_back(int(child));
    log.info("open-url: " + url);
    return true;
}

// Openers hand the link over and exit; collect them so they leave no zombies behind.
void LinkOpener::reapFinished() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // WNOHANG returns 0 at once for a running child, which then stays listed for the next
        // pass.
        const pid_t r = waitpid(pid_t(pid), &status, WNOHANG);
        return r != 0; // finished, or no longer ours
    });
}

} // namespace qt
