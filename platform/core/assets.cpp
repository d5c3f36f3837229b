/*
 * Finds the assets folder from the environment or the binary's real path, anew on each call.
 */
#include "platform/core/assets.h"

#include <cstdlib>
#include <filesystem>

namespace qt {

std::string assetsDir() {
    namespace fs = std::filesystem;
    if (const char* dir = std::getenv("QUARRYTRAIL_ASSETS_DIR"); dir && *dir) return dir;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    const fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
    // For /build/tests/bench this gives /build/assets, returned without checking that it exists.
    return (exe.parent_path().parent_path() / "assets").string();
}

std::string assetPath(const std::string& name) {
    return assetsDir() + "/" + name;
}

} // namespace qt
