#pragma once
// Settings of the outside services (server host, service ids, stand-in behaviour), read from the
// --config JSON file. Never fixed in code: defaults live where each setting is read.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qt {

class Log;

class Settings {
  public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // A missing file, or one that is not a regular file of at most kMaxFileBytes, is an error the caller
    // reports; a malformed one is logged and ignored.
    bool load(const std::string& path, Log& log);
    std::string text(const std::string& key, const std::string& fallback) const;
    double number(const std::string& key, double fallback) const;
    // An array of texts; a missing key reads empty, anything else is logged and reads empty.
    std::vector<std::string> textList(const std::string& key, Log& log) const;
    bool flag(const std::string& key, bool fallback) const;
    void set(const std::string& key, nlohmann::json value);

    enum class Kind { Text, Number, Flag, TextList };
    struct Known {
        std::string_view key;
        Kind kind;
    };
    // Names in the log, one line each, every loaded key that is not `known` (a typo would otherwise
    // run silently on the default) and every value of the wrong kind, which is dropped so that its
    // reader falls back to its default.
    void check(std::span<const Known> known, Log& log);

  private:
    std::unique_ptr<nlohmann::json> doc_; // an object
    std::string source_;                  // the file it came from, for the log
};

// The running engine's settings (Engine::current().settings), for code that needs nothing else of it.
Settings& gameSettings();

} // namespace qt
