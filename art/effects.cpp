/*
 * Builds two small vertex-coloured meshes, a flash fanned around +z and a bullet trailing along
 * -z, each in a fresh MeshData that is returned by value.
 */
#include "art/effects.h"

#include "platform/core/mesh_builder.h"

#include <cmath>

namespace qt::art {

MeshData muzzleFlash() {
    MeshData m;
    MeshBuilder b(m);
    const Vec4 core{1.0f, 0.95f, 0.7f, 1}, flame{1.0f, 0.62f, 0.18f, 1};
    // Blades fanned around the barrel's axis, each seen from both sides.
    for (int i = 0; i < 4; ++i) {
        // Each blade spans both sides of the axis, so four over half a turn, 45 degrees apart,
        // make an eight-pointed star.
        const float a = 3.14159265f * float(i) / 4.0f;
        const Vec3 side{std::cos(a) * 0.07f, std::sin(a) * 0.07f, 0};
        const Vec3 tip{0, 0, 0.32f}, mid{0, 0, 0.08f};
        b.triangle(-side, tip, side, flame);
        b.triangle(side, tip, -side, flame);
        b.triangle(mid - side * 1.6f, mid + side * 1.6f, Vec3(0), core);
        b.triangle(mid + side * 1.6f, mid - side * 1.6f, Vec3(0), core);
    }
    b.ellipsoid({0, 0, 0.04f}, {0.035f, 0.035f, 0.06f}, 3, 6, core);
    return m;
}

MeshData bulletTracer() {
    MeshData m;
    MeshBuilder b(m);
    const Vec4 copper{0.80f, 0.50f, 0.22f, 1}, streak{1.0f, 0.92f, 0.62f, 1};
    b.tube({0, 0, 0}, {0, 0, -0.03f}, {0.001f, 0.001f}, {0.004f, 0.004f}, 6, copper);
    b.tube({0, 0, -0.03f}, {0, 0, -0.06f}, {0.004f, 0.004f}, {0.004f, 0.004f}, 6, copper);
    // Starts where the slug ends but three times as wide, 12 mm against 4 mm, then thins to 2 mm.
    b.tube({0, 0, -0.06f}, {0, 0, -1.2f}, {0.012f, 0.012f}, {0.002f, 0.002f}, 5, streak);
    return m;
}

} // namespace qt::art
