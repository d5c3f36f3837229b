/*
 * Holds the key-value store in memory and moves it to and from a JSON file. open() loads
 * everything at once, set() and remove() change the map and mark it dirty, and save() writes the
 * whole map back. File trouble is logged and the store carries on in memory.
 */
#include "platform/core/prefs.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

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
    dirty_ = false;
    failing_ = false;
    writable_ = access == Access::ReadWrite;
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be read takes the same path as a damaged one, and so does an empty file,
    // which is not valid JSON.
    if (auto parsed = in ? parsePrefs(text.str()) : std::nullopt) {
        values_ = std::move(*parsed);
        return;
    }
    // Keep the damaged file for inspection and start empty; the game never stops on it.
    if (!writable_) {
        if (log_) log_->error("preferences file " + path_ + " is corrupt; left as it is, starting empty");
        return;
    }
    const std::string aside = path_ + ".corrupt";
    // Moved out of the way of the next save, which would overwrite it.
    fs::rename(path_, aside, ec);
    if (log_) log_->error("preferences file " + path_ + " is corrupt; kept as " + aside + ", starting empty");
}

std::int32_t Prefs::get(const std::string& key) const {
    // A missing key reads as 0; has() tells it from a stored 0.
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Prefs::set(const std::string& key, std::int32_t value) {
    // nlohmann's dump() throws on invalid UTF-8, so such a key would break save().
    if (!isValidUtf8(key)) {
        if (log_) log_->error("preference key is not UTF-8 text; not stored");
        return;
    }
    auto [it, inserted] = values_.try_emplace(key, value);
    // Storing the same value again leaves dirty_ alone; a new key sets it even for 0.
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

void Prefs::remove(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

bool Prefs::save() {
    // Cleared even if the write fails, so a caller that saves when dirty() is true waits for the
    // next change instead of retrying at once.
    dirty_ = false;
    if (path_.empty() || !writable_) return true; // in-memory store
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_)
        doc[k] = v;
    const std::string data = doc.dump(1) + "\n";

    // Written whole or not at all: a crash leaves the old file or the new one.
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string reason;
    if (!writeFileAtomically(path_, data, reason)) {
        if (log_ && !failing_)
            log_->error("cannot save preferences to " + path_ + " (" + reason +
                        "); keeping them in memory, trying again at the next change");
        failing_ = true;
        return false;
    }
    if (failing_ && log_) log_->info("preferences saved to " + path_ + " again");
    failing_ = false;
    return true;
}

} // namespace qt
