/*
 * Picks the first non-empty candidate, without checking that the directory exists.
 */
#include "platform/core/data_dir.h"

#include <cstdlib>

namespace qt {

std::string resolveDataDir(const std::string& override) {
    if (!override.empty()) return override;
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        // A variable set to nothing counts as unset, so an empty XDG_DATA_HOME falls through to
        // HOME.
        return v && *v ? v : "";
    };
    if (auto d = env("QUARRYTRAIL_DATA_DIR"); !d.empty()) return d;
    if (auto d = env("XDG_DATA_HOME"); !d.empty()) return d + "/quarrytrail";
    if (auto d = env("HOME"); !d.empty()) return d + "/.local/share/quarrytrail";
    return ".quarrytrail";
}

} // namespace qt
