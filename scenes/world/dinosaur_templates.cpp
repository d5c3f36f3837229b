// Dinosaur templates: the segment model with its animator, and the colliders the hit receivers use.
#include "base/dinosaur_animation.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/world/bursts.h"
#include "scenes/world/dino_dust.h"
#include "scenes/world/segment_objects.h"
#include "scenes/world/world_parts.h"

#include <algorithm>

namespace qt::world {

namespace {

const art::DinoModel& modelOf(const WorldArt& art, art::DinoKind kind) {
    switch (kind) {
    case art::DinoKind::Predator:
        return art.predator;
    case art::DinoKind::Runner:
        return art.runner;
    default:
        return art.herbivore;
    }
}

// Metres from the end of the path that count as arrived. A charge ends at the player: the
// predator's jaws reach five metres ahead of its feet, so it stops with them over the rifle.
float stoppingDistanceOf(art::DinoKind kind) {
    switch (kind) {
    case art::DinoKind::Predator:
        return 6.5f;
    case art::DinoKind::Runner:
        return 1.5f;
    default:
        return 2.0f;
    }
}

const SharedSegmentModel& meshesOf(const WorldArt& art, art::DinoKind kind) {
    switch (kind) {
    case art::DinoKind::Predator:
        return art.predatorMeshes;
    case art::DinoKind::Runner:
        return art.runnerMeshes;
    default:
        return art.herbivoreMeshes;
    }
}

// Dry valley dust for an animal with hips 1.5 m high: the puff of a footfall, the cloud of a fall.
constexpr Burst kFootDust{
    32, 1.6f, 0.7f, 70, 0.2f, 0.35f, 1.4f, {0.66f, 0.59f, 0.48f, 0.6f}, {0.72f, 0.67f, 0.58f, 0}};
constexpr Burst kFallDust{
    28, 2.2f, 2.4f, 85, 0.6f, 0.6f, 2.4f, {0.64f, 0.57f, 0.46f, 0.6f}, {0.70f, 0.65f, 0.56f, 0}};

// The dust as big, and as fast, as the animal.
Burst sizedFor(Burst dust, float hipHeight) {
    const float s = hipHeight / 1.5f;
    dust.speed *= s;
    dust.startSize *= s;
    dust.endSize *= s;
    return dust;
}

ParticleEmitter* dustAt(Engine& e, const std::string& name, Object& parent, const Vec3& at,
                        const Burst& look) {
    Object* o = e.createObject(name, &parent);
    o->setLocalPosition(at);
    auto* dust = o->add<ParticleEmitter>();
    shapeBurst(*dust, look);
    dust->playOnAwake = false; // only emit() throws it
    return dust;
}

// A puff at every sole, a cloud under the body for the fall; all inside the visible animal, so
// the root keeps the children the behaviour counts on.
void addDust(Engine& e, Object& root, Object& body, const std::vector<Object*>& segments,
             const art::DinoModel& dino) {
    auto* dust = root.add<DinoDust>();
    for (const art::DinoModel::Sole& sole : dino.soles)
        dust->feet.emplace_back(dustAt(e, "FootDust", *segments[size_t(sole.segment)], sole.point,
                                       sizedFor(kFootDust, dino.hipHeight)));
    dust->fall = Handle<ParticleEmitter>(
        dustAt(e, "FallDust", body, {0, 0.1f, dino.bodyCenter.z}, sizedFor(kFallDust, dino.hipHeight)));
    dust->stepDrop = 0.03f * dino.hipHeight;
}

} // namespace

Object* buildDinosaurTemplate(Engine& e, const WorldArt& art, art::DinoKind kind, const std::string& name,
                              const std::string& tag, bool warning) {
    const art::DinoModel& dino = modelOf(art, kind);
    Object* root = e.createTemplate(name);
    root->tag = tag;

    // 0: the body's capsule, laid along the body (a capsule stands on its object's y axis).
    Object* hitbox = e.createObject("BodyHitbox", root);
    hitbox->setLocalPosition(dino.bodyCenter);
    hitbox->setLocalEulerAngles({90, 0, 0});
    hitbox->add<CapsuleCollider>(dino.bodyRadius, 2 * (dino.bodyHalfLength + dino.bodyRadius));

    // 1: the visible animal; the head segment carries the head's sphere.
    Object* body = e.createObject("Body", root);
    const std::vector<Object*> segments = buildSegmentObjects(e, *body, meshesOf(art, kind), 0);
    segments[size_t(dino.headSegment)]->add<SphereCollider>(dino.headRadius, dino.headCenter);
    // Grounds the animal where the sun's shadows no longer reach; all dinosaurs share its draw.
    Object* shadow = e.createObject("Shadow", body);
    shadow->setLocalPosition({0, 0.1f, dino.bodyCenter.z});
    shadow->setLocalScale({dino.bodyRadius * 1.3f, 1, dino.bodyHalfLength * 1.5f});
    auto* blob = shadow->add<MeshRenderer>();
    blob->mesh = art.blobShadow;
    blob->material = {{0, 0, 0, 0.3f}, false};
    blob->castShadows = false;

    // 2: the warning sign over a charging predator, hidden when its kill is counted.
    if (warning) {
        Object* sign = e.createObject("Warning", root);
        sign->setLocalPosition({0, dino.height + 2.2f, 1.0f});
        sign->setLocalScale(Vec3(1.4f));
        addMesh(*sign, art.warningMarker, false, false);
    }

    addDust(e, *root, *body, segments, dino);

    auto* animator = root->add<Animator>();
    animator->controller = meshesOf(art, kind).controller;

    // Speed 0: only the animation's root motion moves it. The behaviour turns it toward its
    // waypoint, so the agent leaves the rotation alone.
    auto* agent = root->add<NavMeshAgent>();
    agent->speed = 0;
    agent->acceleration = 8;
    agent->angularSpeed = 120;
    agent->stoppingDistance = stoppingDistanceOf(kind);
    agent->updateRotation = false;
    agent->radius = std::min(dino.bodyRadius, 1.5f);
    return root;
}

HitZones hitZones(const Object& dinosaur) {
    HitZones zones;
    zones.body = dinosaur.child(0);
    if (Object* body = dinosaur.child(1)) {
        std::vector<SphereCollider*> spheres;
        body->getAllInChildren(spheres, true);
        if (!spheres.empty()) zones.head = &spheres.front()->object();
    }
    return zones;
}

} // namespace qt::world
