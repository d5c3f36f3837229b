#pragma once
// Trees, bushes, grass tufts and rocks: a few low-poly meshes, each placed many times over the
// landscape. One mesh with its placements is one instanced draw.

#include "platform/core/mesh_data.h"

#include <string>
#include <vector>

namespace qt::art {

struct Placement {
    Vec3 position;
    float yawDegrees = 0;
    float scale = 1;
};

struct PropKind {
    std::string name;
    MeshData mesh;
    std::vector<Placement> placements;
    bool solid = true; // stops a bullet: trunks, crowns, bushes and stones, not grass
    // How far the wind bends it: metres of sideways give per metre of height above its foot,
    // squared, at full gust (a 10 m tree at 0.0015 gives 15 cm at its top).
    float sway = 0;
};

// A corridor on the ground (x, z) that tall props keep out of: the dinosaurs' paths.
struct ClearCorridor {
    Vec2 from, to;
    float halfWidth;
};

MeshData conifer(int variant);   // 0..1, about 10 m tall at scale 1
MeshData broadleaf(int variant); // 0..1, about 8 m
MeshData bush();
MeshData grassTuft();
MeshData rock(int variant); // 0..2, about 1.5 m across at scale 1

// Every prop of the landscape, placed on `field`. Deterministic; keeps the player's view and the
// corridors free of anything taller than grass.
std::vector<PropKind> scatterProps(const HeightField& field, const std::vector<ClearCorridor>& corridors);

} // namespace qt::art
