#pragma once
// The game's own assets: files the build puts in an "assets" folder beside the binary (or one
// folder up, for the test and benchmark programs of a build), never files of the system.

#include <string>

namespace qt {

// The assets folder: $QUARRYTRAIL_ASSETS_DIR, else "assets" beside the binary or one folder up.
std::string assetsDir();

// The asset named `name` (a path relative to the assets folder).
std::string assetPath(const std::string& name);

} // namespace qt
