#pragma once
// The valley: a 1 km square height field with a rocky vantage point on its southern ridge,
// a broad valley floor with a pond, and mountains to the north, east and west.

#include "platform/core/mesh_data.h"

#include <vector>

namespace qt::art {

struct Landscape {
    static constexpr float kSize = 1000.0f;   // metres along x and z, centred on the origin
    static constexpr float kCellSize = 4.0f;  // metres between height samples
    static constexpr int kSamples = 251;      // per side: kSize / kCellSize + 1
    static constexpr float kPondLevel = 1.2f; // height of the pond's water surface
    // Where the player stands (on the ground) and which way the valley lies from there (+z).
    static constexpr float kVantageX = 0.0f;
    static constexpr float kVantageZ = -352.0f;
    static constexpr float kPondX = 150.0f;
    static constexpr float kPondZ = 140.0f;
    static constexpr float kPondRadius = 55.0f;
};

// The height field of the whole landscape, deterministic.
HeightField makeValleyHeightField();

// Player's feet on the ground at the vantage point.
Vec3 vantagePoint(const HeightField& field);

// One square piece of the terrain surface, `cells` cells from sample (x0, z0), coloured by height,
// slope and a little noise. Pieces let the renderer cull what is behind the player. At `step` above 1
// a level of less detail: one cell per `step` samples inside, every sample along the piece's edges
// (so that pieces at any two levels meet without a crack), and how far it strays from the field.
struct TerrainLevel {
    MeshData mesh;
    float error = 0; // metres: the most a sample of the field lies above or below the level's surface
};
TerrainLevel terrainPiece(const HeightField& field, int x0, int z0, int cells, int step = 1);

// The pond's water surface, a flat low-poly disc.
MeshData pondSurface();

// A ring of distant mountains beyond the terrain's edges, so the horizon never shows its end.
MeshData distantMountains();

// Surface normal of the field at a world point (from the local gradient).
Vec3 fieldNormal(const HeightField& field, float worldX, float worldZ);

} // namespace qt::art
