// The creatures no spawner makes: the wanderer by the pond, the patrolling predator and the
// ground enemy. Their behaviours are attached by the scene builders.
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/core/engine.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "scenes/world/segment_objects.h"
#include "scenes/world/world_parts.h"

#include <algorithm>

namespace qt::world {

namespace {

// A live copy of a dinosaur template at the loop's first point, facing its second.
Object* onLoop(Engine& e, const WorldArt& art, art::DinoKind kind, const std::string& name,
               const Path& loop) {
    Object* model = buildDinosaurTemplate(e, art, kind, name + "Template", "Untagged", false);
    const Vec3 from = loop.empty() ? Vec3(0) : loop.front()->position();
    const Vec3 to = loop.size() < 2 ? from + Vec3(0, 0, 1) : loop[1]->position();
    Object* copy = e.instantiate(*model, from, lookRotation(Vec3(to.x - from.x, 0, to.z - from.z)));
    copy->name = name;
    return copy;
}

} // namespace

Object* buildWanderer(Engine& e, const WorldArt& art, const Path& loop) {
    Object* animal = onLoop(e, art, art::DinoKind::Herbivore, "Wanderer", loop);
    // It walks at its agent's pace, turned by the agent; the walk's own root motion is not applied.
    auto* agent = animal->get<NavMeshAgent>();
    agent->speed = art.herbivore.walkSpeed;
    agent->updateRotation = true;
    animal->get<Animator>()->applyRootMotion = false;
    return animal;
}

Object* buildPatroller(Engine& e, const WorldArt& art, const Path& loop) {
    return onLoop(e, art, art::DinoKind::Predator, "Patroller", loop);
}

Object* buildGroundEnemy(Engine& e, const WorldArt& art, Vec2 groundXZ) {
    const art::DinoModel& dino = art.runner;
    Object* enemy = e.createObject("GroundEnemy");
    enemy->setPosition({groundXZ.x, art.field->sample(groundXZ.x, groundXZ.y) + 0.5f, groundXZ.y});
    auto* controller = enemy->add<CharacterController>();
    const float radius = std::min(dino.bodyRadius, dino.height / 2);
    controller->setRadius(radius);
    controller->setHeight(dino.height);
    controller->setCenter({0, dino.height / 2, 0});
    buildSegmentObjects(e, *e.createObject("Body", enemy), art.runnerMeshes, 0);
    auto* poses = enemy->add<ClipPlayer>();
    poses->addClip(toAnimationClip(dino.model, *dino.model.clip("Run")), "Run", true);
    poses->addClip(toAnimationClip(dino.model, *dino.model.clip("Stand")), "Idle", true);
    return enemy;
}

} // namespace qt::world
