#pragma once
// The one way the game reads its own assets (the text atlas, the world's data): through SDL_RWops,
// which on a desktop opens the file in the assets folder (platform/core/assets.h) and on Android
// the asset of the same name inside the APK.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt {

// The whole asset `name`; nothing, and `error` saying why, when it cannot be read.
std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name, std::string& error);

// The names among `names` that cannot be opened: the game names them and stops at start.
std::vector<std::string> missingAssets(const std::vector<std::string>& names);

} // namespace qt
