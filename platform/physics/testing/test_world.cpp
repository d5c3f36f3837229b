/*
 * Turns the plain data of a test world into engine objects with colliders, and plants a repeatable
 * forest on the same terrain. The terrain collider shares the world's height field, and all trees
 * share one mesh, so neither is duplicated per object here.
 */
#include "platform/physics/testing/test_world.h"

#include "platform/core/engine.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/physics/primitive_colliders.h"

#include <cmath>
#include <string>

namespace qt {

TestWorldObjects addTestWorldColliders(Engine& engine, const TestWorld& world) {
    TestWorldObjects objects;
    objects.terrain = engine.createObject("Terrain");
    objects.terrain->add<TerrainCollider>(world.terrain);
    objects.wall = engine.createObject("Wall");
    objects.wall->setPosition(world.wallCenter);
    objects.wall->add<BoxCollider>(world.wallSize);
    for (size_t i = 0; i < world.targets.size(); ++i) {
        Object* target = engine.createObject("Target " + std::to_string(i));
        target->setPosition(world.targets[i]);
        // Targets are given by their feet, so the capsule is raised by half its height: 2 m tall
        // puts its centre at y = 1.
        target->add<CapsuleCollider>(world.targetRadius, world.targetHeight,
                                     Vec3(0, world.targetHeight * 0.5f, 0));
        objects.targets.push_back(target);
    }
    return objects;
}

std::vector<Object*> addTestForest(Engine& engine, const TestWorld& world, int count) {
    auto tree = std::make_shared<MeshData>(testworld::boxMesh(Vec3(0, 2, 0), Vec3(0.6f, 4, 0.6f)));
    const MeshData crown = testworld::boxMesh(Vec3(0, 7, 0), Vec3(4, 6, 4));
    // The trunk box already fills vertices 0 to 7, so the crown's indices move up by 8 to match
    // its vertices, appended next.
    for (std::uint32_t i : crown.indices)
        tree->indices.push_back(i + std::uint32_t(8));
    tree->vertices.insert(tree->vertices.end(), crown.vertices.begin(), crown.vertices.end());

    const HeightField& ground = *world.terrain;
    const float span = float(ground.columns - 1) * ground.cellSize;
    // The smallest square grid that holds all trees: 10 trees give side 4. The lower bound of 1
    // keeps the spacing division valid for a count of 0.
    const int side = std::max(1, int(std::ceil(std::sqrt(float(count)))));
    const float spacing = span / float(side);
    std::vector<Object*> trees;
    for (int i = 0; i < count; ++i) {
        // A fixed scramble per tree: the same forest every run.
        const float jx = std::fmod(float(i) * 0.618034f, 1.0f), jz = std::fmod(float(i) * 0.754878f, 1.0f);
        // The jitter is below 1, so each tree stays in its own cell: with side 4, tree 5 is in
        // column 1, row 1.
        const float x = ground.origin.x + (float(i % side) + jx) * spacing;
        const float z = ground.origin.z + (float(i / side) + jz) * spacing;
        Object* o = engine.createObject("Tree " + std::to_string(i));
        o->setPosition({x, ground.sample(x, z) - 0.25f, z});
        o->setLocalEulerAngles({0, 360 * jx, 0});
        o->setLocalScale(Vec3(0.8f + 0.8f * jz));
        o->add<MeshCollider>(tree);
        trees.push_back(o);
    }
    return trees;
}

} // namespace qt
