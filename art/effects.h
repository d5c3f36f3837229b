#pragma once
// The rifle's muzzle flash. (Dust and blood are particles, set up with the effect templates.)

#include "platform/core/mesh_data.h"

namespace qt::art {

// A star of flame about 0.3 m long along +z, bright enough to read in daylight.
MeshData muzzleFlash();
inline constexpr float kMuzzleFlashSeconds = 0.06f;

} // namespace qt::art
