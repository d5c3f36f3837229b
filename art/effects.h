#pragma once
// Short-lived effects: a muzzle flash, and bursts of small pieces thrown out along the effect's
// forward axis (bullet impacts in dirt, blood from a hit dinosaur, dust where a case lands).

#include "platform/core/mesh_data.h"

namespace qt::art {

struct BurstLook {
    MeshData piece;
    int count = 8;
    float speed = 4;          // metres per second at the start
    float spreadDegrees = 40; // half-angle of the cone the pieces fly in
    float gravity = 9.81f;    // metres per second squared, downward
    float drag = 2;           // per second: how fast the pieces slow down
    float life = 0.8f;        // seconds until every piece has shrunk away
    float startScale = 1, endScale = 0;
};

BurstLook impactDust();
BurstLook bloodSpray();
BurstLook caseDust();

// A star of flame about 0.3 m long along +z, bright enough to read in daylight.
MeshData muzzleFlash();
inline constexpr float kMuzzleFlashSeconds = 0.06f;

} // namespace qt::art
