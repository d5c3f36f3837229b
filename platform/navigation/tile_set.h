#pragma once
// A navigation mesh as Detour tile blobs: what the build makes, the cache stores and the
// mesh is made from. Plain bytes, no library types.

#include <cstdint>
#include <vector>

namespace qt::navigation {

struct TileSet {
    float origin[3] = {0, 0, 0}; // min corner of the tile grid
    float tileWorldSize = 0;     // metres along a tile's side
    int maxTiles = 0;
    int maxPolysPerTile = 0;
    std::vector<std::vector<unsigned char>> tiles; // one Detour tile each (empty tiles are left out)
};

} // namespace qt::navigation
