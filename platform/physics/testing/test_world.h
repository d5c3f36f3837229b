#pragma once
// Worlds for the physics and navigation tests and benchmarks: a height-field terrain, a wall
// and upright capsule targets. The geometry is plain data (navigation builds from it too);
// addTestWorldColliders puts it into an engine as scene objects with colliders.

#include "platform/core/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qt {

class Engine;
class Object;

struct TestWorld {
    std::shared_ptr<HeightField> terrain;
    Vec3 wallCenter{0, 0, 0};
    Vec3 wallSize{0, 0, 0};
    MeshData wall;             // the wall's box in world space
    std::vector<Vec3> targets; // feet of each capsule, on the ground
    float targetRadius = 0.5f;
    float targetHeight = 2.0f;
};

namespace testworld {

inline MeshData boxMesh(const Vec3& center, const Vec3& size) {
    MeshData mesh;
    const Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        mesh.vertices.push_back(
            Vertex{center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), Vec3(0, 1, 0)});
    const std::uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces)
        for (std::uint32_t i : {f[0], f[1], f[2], f[0], f[2], f[3]})
            mesh.indices.push_back(i);
    return mesh;
}

template <class HeightAt> std::shared_ptr<HeightField> field(float size, float cellSize, HeightAt heightAt) {
    auto f = std::make_shared<HeightField>();
    f->columns = f->rows = int(std::lround(size / cellSize)) + 1;
    f->cellSize = cellSize;
    f->origin = Vec3(-size * 0.5f, 0, -size * 0.5f);
    f->heights.resize(size_t(f->columns) * size_t(f->rows));
    for (int z = 0; z < f->rows; ++z)
        for (int x = 0; x < f->columns; ++x)
            f->heights[size_t(z) * size_t(f->columns) + size_t(x)] =
                heightAt(f->origin.x + float(x) * cellSize, f->origin.z + float(z) * cellSize);
    return f;
}

} // namespace testworld

// 64 m square, 1 m cells: flat ground west of x = 4, a 19-degree slope rising east to a plateau
// 5 m high from x = 18.3; a wall 3 m high and 16 m long across z at x = -10; four targets.
inline TestWorld makeSmallTestWorld() {
    TestWorld w;
    w.terrain = testworld::field(64.0f, 1.0f,
                                 [](float x, float) { return std::clamp((x - 4.0f) * 0.35f, 0.0f, 5.0f); });
    w.wallSize = Vec3(1, 3, 16);
    w.wallCenter = Vec3(-10, 1.5f, 0);
    w.wall = testworld::boxMesh(w.wallCenter, w.wallSize);
    w.targets = {Vec3(-20, 0, 10), Vec3(-20, 0, -10), Vec3(0, 0, 20), Vec3(25, 5, 0)};
    return w;
}

// A game-sized world: 1 km square of rolling hills at 2 m cells, a wall near the middle and
// 60 targets spread on a spiral out to about 450 m.
inline TestWorld makeGameSizedTestWorld() {
    TestWorld w;
    w.terrain = testworld::field(1000.0f, 2.0f, [](float x, float z) {
        return 15.0f + 12.0f * std::sin(x / 70.0f) * std::cos(z / 90.0f) + 5.0f * std::sin((x + z) / 33.0f);
    });
    w.wallSize = Vec3(2, 6, 40);
    w.wallCenter = Vec3(30, w.terrain->sample(30, 0) + 2.0f, 0);
    w.wall = testworld::boxMesh(w.wallCenter, w.wallSize);
    for (int i = 0; i < 60; ++i) {
        const float angle = float(i) * 137.5f * 0.017453292f, radius = 40.0f + 7.0f * float(i);
        const float x = radius * std::cos(angle), z = radius * std::sin(angle);
        w.targets.push_back(Vec3(x, w.terrain->sample(x, z), z));
    }
    return w;
}

// The points of a flight under constant acceleration, one step per unit of distance at launch:
// p' = p + v dt + a dt^2 / 2, v' = v + a dt with dt = 1 / |v0|; `steps` steps give steps + 1 points.
inline void ballisticTrail(const Vec3& origin, const Vec3& velocity, const Vec3& acceleration, int steps,
                           std::vector<Vec3>& points) {
    points.clear();
    const float dt = 1.0f / std::max(1e-6f, std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y +
                                                      velocity.z * velocity.z));
    Vec3 p = origin, v = velocity;
    points.push_back(p);
    for (int i = 0; i < steps; ++i) {
        p += v * dt + acceleration * (0.5f * dt * dt);
        v += acceleration * dt;
        points.push_back(p);
    }
}

struct TestWorldObjects {
    Object* terrain = nullptr;
    Object* wall = nullptr;
    std::vector<Object*> targets;
};

// "Terrain" (terrain collider), "Wall" (box collider), "Target <i>" (capsule collider, feet on the ground).
TestWorldObjects addTestWorldColliders(Engine& engine, const TestWorld& world);

// Scenery as dense as the game's valley: `count` "Tree <i>" objects on a jittered grid over the
// terrain, each a mesh collider of one shared trunk-and-crown mesh (about 10 m tall) at its own
// turn and scale.
std::vector<Object*> addTestForest(Engine& engine, const TestWorld& world, int count);

} // namespace qt
