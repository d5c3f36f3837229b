#pragma once
#include <string>

namespace qt {

// --data-dir, else $QUARRYTRAIL_DATA_DIR, else $XDG_DATA_HOME/quarrytrail, else ~/.local/share/quarrytrail.
std::string resolveDataDir(const std::string& override);

} // namespace qt
