#pragma once
// The cache of built navigation meshes: a key from the build's input, and tile sets on disk.

#include "platform/navigation/navigation.h"
#include "platform/navigation/tile_set.h"

#include <cstdint>
#include <string>

namespace qt::navigation {

// Changes whenever the geometry, its placement or a setting changes.
std::uint64_t cacheKey(const Sources& sources, const BuildSettings& settings);
std::string cachePath(const std::string& directory, std::uint64_t key);

enum class CacheRead { Loaded, Missing, Corrupt, Stale };
// Stale: a valid file built from other input. Nothing is changed on disk.
CacheRead readCache(const std::string& path, std::uint64_t key, TileSet& tiles);
// Written beside and renamed over, so a crash leaves the old file or the new one. Returns an
// empty string, or why it failed.
std::string writeCache(const std::string& path, std::uint64_t key, const TileSet& tiles);

} // namespace qt::navigation
