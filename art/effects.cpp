#include "art/effects.h"

#include "art/mesh_builder.h"

#include <cmath>

namespace qt::art {

namespace {

MeshData chunk(Vec3 radii, Vec4 color) {
    MeshData m;
    MeshBuilder(m).ellipsoid({0, 0, 0}, radii, 2, 4, color);
    return m;
}

} // namespace

BurstLook impactDust() {
    BurstLook look;
    look.piece = chunk({0.12f, 0.1f, 0.12f}, {0.62f, 0.56f, 0.45f, 1});
    look.count = 10;
    look.speed = 6;
    look.spreadDegrees = 35;
    look.drag = 3;
    look.life = 1.1f;
    look.startScale = 1.2f;
    return look;
}

BurstLook bloodSpray() {
    BurstLook look;
    look.piece = chunk({0.09f, 0.07f, 0.11f}, {0.52f, 0.04f, 0.03f, 1});
    look.count = 12;
    look.speed = 5;
    look.spreadDegrees = 30;
    look.drag = 1.5f;
    look.life = 0.9f;
    return look;
}

BurstLook caseDust() {
    BurstLook look;
    look.piece = chunk({0.02f, 0.015f, 0.02f}, {0.6f, 0.55f, 0.46f, 1});
    look.count = 4;
    look.speed = 0.8f;
    look.spreadDegrees = 60;
    look.drag = 4;
    look.life = 0.5f;
    return look;
}

MeshData muzzleFlash() {
    MeshData m;
    MeshBuilder b(m);
    const Vec4 core{1.0f, 0.95f, 0.7f, 1}, flame{1.0f, 0.62f, 0.18f, 1};
    // Blades fanned around the barrel's axis, each seen from both sides.
    for (int i = 0; i < 4; ++i) {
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

} // namespace qt::art
