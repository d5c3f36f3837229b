#include "platform/physics/testing/test_world.h"

#include "platform/core/engine.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/physics/primitive_colliders.h"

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
        target->add<CapsuleCollider>(world.targetRadius, world.targetHeight,
                                     Vec3(0, world.targetHeight * 0.5f, 0));
        objects.targets.push_back(target);
    }
    return objects;
}

} // namespace qt
