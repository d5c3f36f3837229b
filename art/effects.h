#pragma once
// The rifle's muzzle flash. (Dust and blood are particles, set up with the effect templates.)

#include "platform/core/mesh_data.h"

namespace qt::art {

// A star of flame about 0.3 m long along +z, bright enough to read in daylight.
MeshData muzzleFlash();
inline constexpr float kMuzzleFlashSeconds = 0.06f;

// The bullet as the action camera sees it beside the round: a brass-tipped slug with a pale
// tracer streak behind it, about 1.2 m long in all along -z from its nose at the origin.
MeshData bulletTracer();

} // namespace qt::art
