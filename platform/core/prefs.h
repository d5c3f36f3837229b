#pragma once
// Text key -> 32-bit int, saved as a JSON object in <data folder>/prefs.json.
// Saving writes a temporary file, syncs it and renames it over the old one. Two copies of the game
// may share the file: a save takes an advisory lock ("prefs.json.lock"), reads what is on disk and
// applies only this run's changes to it, so one copy's save never undoes another's.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace qt {

class Log;

class Prefs {
  public:
    static constexpr std::size_t kMaxFileBytes = 256 << 10; // ours hold a dozen keys

    // An empty path keeps the store in memory only. A store opened read-only (a data folder the
    // game may read but not write) starts from the file and keeps its changes in memory. A file
    // the game may not read is kept as it is: the run starts with no stored values and saves
    // nothing over it.
    enum class Access { ReadWrite, ReadOnly };
    void open(const std::string& path, Log* log, Access access = Access::ReadWrite);
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    std::int32_t get(const std::string& key) const;
    // Keys are UTF-8 text; any other key is refused with a log line.
    void set(const std::string& key, std::int32_t value);
    void remove(const std::string& key);
    // A key whose stored value a save never lowers (a best score another copy raised meanwhile).
    void keepHighest(const std::string& key) { highest_.insert(key); }
    // Returns false (and logs) when the file could not be written; the values stay in memory and
    // the save is tried again at the next change and before the app quits.
    bool save();
    bool dirty() const { return dirty_; }
    // Changes that are not on disk yet, also after a failed save.
    bool unsaved() const { return dirty_ || failing_; }
    const std::map<std::string, std::int32_t>& all() const { return values_; }
    const std::string& path() const { return path_; }

  private:
    std::map<std::string, std::int32_t> mergedWithDisk() const;

    std::map<std::string, std::int32_t> values_;
    // This run's changes since its last save (no value: removed).
    std::map<std::string, std::optional<std::int32_t>> changes_;
    std::set<std::string> highest_;
    std::string path_;
    Log* log_ = nullptr;
    bool dirty_ = false;
    bool writable_ = true;
    bool failing_ = false; // the last save failed (logged once until one succeeds)
};

// The running engine's preference store (Engine::current().prefs), for code that needs nothing else of it.
Prefs& gamePrefs();

} // namespace qt
