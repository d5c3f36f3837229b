#pragma once
// A cached file that crashes the game while it is opened must not crash the next start too.
// While a cached file is opened, a marker beside it names it and this process:
// "<file>.opening.<pid>-<n>". A run that dies inside the open leaves the marker behind; the next start
// finds it (its process gone) and sets the file aside as "<file>.corrupt" instead of opening it again.
//
//   { OpeningMarker marker(cachedPath); parse(cachedPath); } // the marker goes with the scope

#include <string>

namespace qt {

class Log;

class OpeningMarker {
  public:
    // No marker when it cannot be written (a read-only folder): the open goes on unguarded.
    explicit OpeningMarker(const std::string& path);
    ~OpeningMarker();
    OpeningMarker(const OpeningMarker&) = delete;
    OpeningMarker& operator=(const OpeningMarker&) = delete;

  private:
    std::string marker_;
};

// At start, before any cached file is opened: every file under `dataDir` whose marker outlived its
// process is renamed to "<file>.corrupt" (replacing an older one), with a log line; the markers go.
// Markers of a live process (another copy of the game on the same folder) stay.
void setAsideFilesOfCrashedOpens(const std::string& dataDir, Log& log);

} // namespace qt
