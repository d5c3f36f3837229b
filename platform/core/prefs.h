#pragma once
// Text key -> 32-bit int, saved as a JSON object in <data folder>/prefs.json.
// Saving writes a temporary file, syncs it and renames it over the old one.

#include <cstdint>
#include <map>
#include <string>

namespace qt {

class Log;

class Prefs {
  public:
    // An empty path keeps the store in memory only. A store opened read-only (a data folder the
    // game may read but not write) starts from the file and keeps its changes in memory.
    enum class Access { ReadWrite, ReadOnly };
    void open(const std::string& path, Log* log, Access access = Access::ReadWrite);
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    std::int32_t get(const std::string& key) const;
    // Keys are UTF-8 text; any other key is refused with a log line.
    void set(const std::string& key, std::int32_t value);
    void remove(const std::string& key);
    // Returns false (and logs) when the file could not be written; the values stay in memory and
    // the next change tries again (a disk full for a moment loses nothing later).
    bool save();
    bool dirty() const { return dirty_; }
    const std::map<std::string, std::int32_t>& all() const { return values_; }
    const std::string& path() const { return path_; }

  private:
    std::map<std::string, std::int32_t> values_;
    std::string path_;
    Log* log_ = nullptr;
    bool dirty_ = false;
    bool writable_ = true;
    bool failing_ = false; // the last save failed (logged once until one succeeds)
};

} // namespace qt
