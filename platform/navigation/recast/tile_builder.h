#pragma once
// Recast's build of a tiled navigation mesh, one tile per worker at a time.

#include "platform/navigation/navigation.h"
#include "platform/navigation/tile_set.h"

#include <string>

namespace qt::navigation {

// Fills `tiles`; returns an empty string, or what went wrong.
std::string buildTiles(const Sources& sources, const BuildSettings& settings, TileSet& tiles);

} // namespace qt::navigation
