#pragma once
#include <string>

namespace qt {

class Log;

// --data-dir, else $QUARRYTRAIL_DATA_DIR, else $XDG_DATA_HOME/quarrytrail, else ~/.local/share/quarrytrail.
std::string resolveDataDir(const std::string& override);

// The game never makes links in its data folder: one found there (as `inbox`, `art`,
// `analytics.jsonl`, `.write-test`...) was planted, and following it would let the game write or
// delete files elsewhere. At start, before anything uses the folder, each link in it (up to three
// folders deep) is renamed to "<name>.link", with a log line, and the game makes its own in its place.
void setAsideLinks(const std::string& dataDir, Log& log);

// Whether the game may write in `dataDir`: a file of a new, unique name is made there exclusively
// (never through a link) and removed.
bool canWriteIn(const std::string& dataDir);

} // namespace qt
