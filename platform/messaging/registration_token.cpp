/*
 * Returns the token kept on disk, or makes one from random bytes and tries to keep it.
 * loadOrIssueToken() accepts a file only if its first line passes isToken(), which matches exactly
 * what issueToken() produces.
 */
#include "platform/messaging/registration_token.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace qt::messaging {

namespace {
namespace fs = std::filesystem;

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kMaxTokenFileBytes = 4 << 10; // a token and a line end

std::string issueToken() {
    std::random_device device; // the system's entropy source
    static constexpr char hex[] = "0123456789abcdef";
    std::string token;
    for (std::size_t i = 0; i < kTokenBytes; ++i) {
        const unsigned byte = device() & 0xffu;
        // High half first: a byte of 0x3c becomes "3c", so 32 bytes give 64 digits.
        token += hex[byte >> 4];
        token += hex[byte & 0xfu];
    }
    return token;
}

bool isToken(const std::string& text) {
    return text.size() == 2 * kTokenBytes && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

std::string loadOrIssueToken(const std::string& path, Log& log) {
    if (path.empty()) return issueToken();
    std::error_code ec;
    std::string text;
    // Only a missing file skips this block; one that cannot be read, or exceeds the limit, is set
    // aside like one with bad content.
    if (readDataFile(path, kMaxTokenFileBytes, text) != FileRead::Missing) {
        // Without a line end, find() gives npos and the whole text is kept.
        text = text.substr(0, text.find('\n'));
        if (isToken(text)) return text;
        const std::string aside = path + ".corrupt";
        fs::rename(path, aside, ec);
        log.error("messaging: the kept registration token is unreadable; kept as " + aside +
                  ", issuing a new one");
    }
    const std::string token = issueToken();
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string reason;
    // A failed write is logged but the token is still returned, so this run can go on with it.
    if (!writeFileAtomically(path, token + "\n", reason, 0600))
        log.error("messaging: cannot keep the registration token in " + path + " (" + reason +
                  "); a new one is issued next start");
    return token;
}

} // namespace qt::messaging
