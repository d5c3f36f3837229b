#include "platform/core/prefs.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace qt {
namespace fs = std::filesystem;

namespace {

std::optional<std::map<std::string, std::int32_t>> parsePrefs(const std::string& text) {
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // A syntax error gives a discarded value, which is not an object either, so one test covers
    // both.
    if (!doc.is_object()) return std::nullopt;
    std::map<std::string, std::int32_t> values;
    for (const auto& [key, value] : doc.items()) {
        // One bad entry rejects the whole file. A float such as 1.0 does not count as an integer.
        if (!value.is_number_integer()) return std::nullopt;
        // Read as unsigned, 2^64 - 1 would come back as -1.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT32_MAX))
            return std::nullopt;
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        values[key] = std::int32_t(v);
    }
    return values;
}

} // namespace

void Prefs::open(const std::string& path, Log* log, Access access) {
    log_ = log;
    path_ = path;
    values_.clear();
    changes_.clear();
    dirty_ = false;
    failing_ = false;
    writable_ = access == Access::ReadWrite;
    if (path_.empty()) return;
    std::string text, reason;
    const FileRead read = readDataFile(path_, kMaxFileBytes, text, &reason);
    if (read == FileRead::Missing) return;
    if (read == FileRead::NotAFile || read == FileRead::Unreadable) {
        // Not damage: the stored values may be fine, the game just cannot see them. Never saved over.
        writable_ = false;
        if (log_)
            log_->error("preferences file " + path_ + " " + describe(read, reason) +
                        "; left as it is, running without its values and saving nothing this run");
        return;
    }
    if (read == FileRead::Ok)
        if (auto parsed = parsePrefs(text)) {
            values_ = std::move(*parsed);
            return;
        }
    // Keep the damaged file for inspection and start empty; the game never stops on it.
    const std::string what = read == FileRead::TooLarge ? "is over its size limit" : "is corrupt";
    if (!writable_) {
        if (log_) log_->error("preferences file " + path_ + " " + what + "; left as it is, starting empty");
        return;
    }
    const std::string aside = path_ + ".corrupt";
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (log_)
        log_->error("preferences file " + path_ + " " + what + "; kept as " + aside + ", starting empty");
}

std::int32_t Prefs::get(const std::string& key) const {
    // A missing key reads as 0; has() tells it from a stored 0.
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Prefs::set(const std::string& key, std::int32_t value) {
    if (!isValidUtf8(key)) {
        if (log_) log_->error("preference key is not UTF-8 text; not stored");
        return;
    }
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    changes_[key] = value;
    dirty_ = true;
}

void Prefs::remove(const std::string& key) {
    if (!values_.erase(key)) return;
    changes_[key] = std::nullopt;
    dirty_ = true;
}

// What is on disk now (another copy may have saved since this run read it) with this run's
// changes applied; this run's own values when the file cannot be read.
std::map<std::string, std::int32_t> Prefs::mergedWithDisk() const {
    std::string text;
    if (readDataFile(path_, kMaxFileBytes, text) != FileRead::Ok) return values_;
    auto merged = parsePrefs(text);
    if (!merged) return values_;
    for (const auto& [key, value] : changes_) {
        if (!value) {
            merged->erase(key);
            continue;
        }
        const auto stored = merged->find(key);
        if (stored != merged->end() && highest_.count(key) && stored->second > *value) continue;
        (*merged)[key] = *value;
    }
    return std::move(*merged);
}

bool Prefs::save() {
    dirty_ = false;
    if (path_.empty() || !writable_) { // in-memory store
        changes_.clear();
        return true;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // One save at a time among the copies of the game on this folder; released when the fd closes.
    const int lock = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (lock >= 0)
        while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
        }
    const auto merged = mergedWithDisk();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : merged)
        doc[k] = v;
    // Written whole or not at all: a crash leaves the old file or the new one.
    std::string reason;
    const bool written = writeFileAtomically(path_, doc.dump(1) + "\n", reason);
    if (lock >= 0) ::close(lock);
    if (!written) {
        if (log_ && !failing_)
            log_->error("cannot save preferences to " + path_ + " (" + reason +
                        "); keeping them in memory, trying again at the next change and before quitting");
        failing_ = true;
        return false;
    }
    values_ = merged;
    changes_.clear();
    if (failing_ && log_) log_->info("preferences saved to " + path_ + " again");
    failing_ = false;
    return true;
}

} // namespace qt
