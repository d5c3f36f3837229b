#pragma once
// The rock ledge the player stands on: a faceted, stepped and cracked slab laid over the terrain
// around the vantage point, with lichen and moss on it. The terrain's 4 m cells are far too coarse
// for the few metres in front of the player's feet; this mesh is what the player sees there.

#include "platform/core/mesh_data.h"

namespace qt::art {

// Height of the terrain's own triangles at a world point (the rendered surface, not the bilinear
// sample): what the ledge must cover.
float terrainSurfaceHeight(const HeightField& field, float worldX, float worldZ);

// The ledge mesh in world space. Its top stands a little above the terrain at the player's feet
// and sinks below the terrain along its rim, so it never shows a floating edge.
MeshData vantageLedge(const HeightField& field);

} // namespace qt::art
