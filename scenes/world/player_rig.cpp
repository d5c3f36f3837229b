// The player on the vantage point: the view camera, the rifle camera drawing the rifle over it,
// the action camera for bullet time, and the templates the rifle makes copies of.
#include "art/effects.h"
#include "art/landscape.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/effects/particle_emitter.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigid_body.h"
#include "scenes/world/bursts.h"
#include "scenes/world/flash_fade.h"
#include "scenes/world/segment_objects.h"
#include "scenes/world/world_parts.h"

namespace qt::world {

namespace {

constexpr float kEyeHeight = 1.7f;
// `viewDistance` in metres: at the highest graphics preset the far mountains stay in view.
Camera* addCamera(Object& o, float fieldOfView, float viewDistance) {
    auto* c = o.add<Camera>();
    c->fieldOfView = fieldOfView;
    c->farClip = viewDistance;
    return c;
}

void buildRifle(Engine& e, const WorldArt& art, PlayerRig& rig) {
    // Low on the right of the view, the scope's eyepiece a hand's width in front of the eye.
    rig.rifle = e.createObject("Rifle", rig.rifleCamera);
    rig.rifle->layer = kViewModelLayer;
    rig.rifle->setLocalPosition({0.19f, -0.25f, 0.5f});
    rig.rifle->setLocalEulerAngles({1.0f, -5.0f, 0});
    const std::vector<Object*> segments =
        buildSegmentObjects(e, *rig.rifle, art.rifleMeshes, kViewModelLayer, false);
    Object* frame = segments.front();

    auto* player = rig.rifle->add<ClipPlayer>();
    for (const art::SegmentClip& clip : art.rifle.model.clips)
        player->addClip(toAnimationClip(art.rifle.model, clip), clip.name, clip.loop);
    player->setDefaultClip("Idle");

    rig.muzzlePoint = e.createObject("MuzzlePoint", frame);
    rig.muzzlePoint->layer = kViewModelLayer;
    rig.muzzlePoint->setLocalPosition(art.rifle.muzzle);
    rig.shellSpawn = e.createObject("ShellSpawn", frame);
    rig.shellSpawn->layer = kViewModelLayer;
    rig.shellSpawn->setLocalPosition(art.rifle.ejectionPort);
}

void buildTemplates(Engine& e, const WorldArt& art, PlayerRig& rig) {
    rig.caseTemplate = e.createTemplate("Case");
    rig.caseTemplate->layer = physics::kIgnoreRaycastLayer; // never in the way of the next shot
    addMesh(*rig.caseTemplate, art.cartridgeCase, true, false);
    rig.caseTemplate->add<CapsuleCollider>(art::kCaseRadius, art::kCaseLength);
    auto* body = rig.caseTemplate->add<RigidBody>();
    body->setMass(0.02f);
    body->setDrag(0.3f);
    body->setAngularDrag(0.5f);
    rig.caseTemplate->add<AudioSource>()->spatial = true;

    rig.muzzleFlashTemplate = e.createTemplate("MuzzleFlash");
    rig.muzzleFlashTemplate->layer = kViewModelLayer;
    addMesh(*rig.muzzleFlashTemplate, art.muzzleFlash, false, false);
    rig.muzzleFlashTemplate->add<FlashFade>()->duration = art::kMuzzleFlashSeconds;
    auto* flashLight = rig.muzzleFlashTemplate->add<Light>();
    flashLight->kind = Light::Kind::Point;
    flashLight->color = {1.0f, 0.8f, 0.5f};
    flashLight->range = 6;

    // No collider: the bullet finds what it passes through by its own rays, and nothing (the
    // action camera's wall test included) should find the bullet.
    rig.bulletTemplate = e.createTemplate("Bullet");
    rig.bulletTemplate->layer = physics::kIgnoreRaycastLayer;
    addMesh(*rig.bulletTemplate, art.bulletTracer, false, false);
    rig.bulletTemplate->add<RigidBody>()->setUseGravity(true);
    rig.bulletTemplate->add<AudioSource>();
}

Object* burstTemplate(Engine& e, const std::string& name, const Burst& b) {
    Object* o = e.createTemplate(name);
    shapeBurst(*o->add<ParticleEmitter>(), b);
    return o;
}

} // namespace

PlayerRig buildPlayerRig(Engine& e, const WorldArt& art) {
    PlayerRig rig;
    rig.root = e.createObject("Player");
    rig.root->tag = "Player";
    // Reports the rig's velocity (zero: the player stands); off the ray layers, as it is inside
    // every first ray.
    rig.root->layer = physics::kIgnoreRaycastLayer;
    rig.root->add<CharacterController>();
    rig.root->setPosition(art::vantagePoint(*art.field));

    const float viewDistance = sceneGraphics(e).drawDistance;
    rig.viewCamera = e.createObject("ViewCamera", rig.root);
    rig.viewCamera->setLocalPosition({0, kEyeHeight, 0});
    rig.viewCamera->setLocalEulerAngles({6, 0, 0}); // looking down into the valley
    addCamera(*rig.viewCamera, 60, viewDistance)->cullingMask = ~(1u << kViewModelLayer);
    rig.viewCamera->add<AudioListener>();

    rig.rifleCamera = e.createObject("RifleCamera", rig.viewCamera);
    Camera* rifleCam = addCamera(*rig.rifleCamera, 55, viewDistance);
    rifleCam->depth = 1;
    rifleCam->clearFlags = Camera::Clear::DepthOnly;
    rifleCam->cullingMask = 1u << kViewModelLayer;
    rifleCam->nearClip = 0.02f;
    rifleCam->farClip = 10;
    buildRifle(e, art, rig);

    rig.actionCamera = e.createObject("ActionCamera");
    rig.actionCamera->setPosition(rig.viewCamera->position());
    Camera* action = addCamera(*rig.actionCamera, 45, viewDistance);
    action->cullingMask = ~(1u << kViewModelLayer);
    action->setEnabled(false);
    rig.actionCamera->add<AudioListener>()->setEnabled(false);
    rig.actionLight = e.createObject("ActionSpotLight", rig.actionCamera);
    auto* spot = rig.actionLight->add<Light>();
    spot->kind = Light::Kind::Spot;
    spot->spotAngle = 40;
    spot->range = 60;
    spot->intensity = 0.6f;
    spot->setEnabled(false);

    buildTemplates(e, art, rig);
    rig.crosshair = art.crosshair;
    rig.scopeLens = art.scopeLens;
    return rig;
}

Effects buildEffects(Engine& e) {
    Effects fx;
    fx.impactDust = burstTemplate(
        e, "ImpactDust",
        {14, 1.3f, 3.5f, 35, 1.5f, 0.35f, 1.6f, {0.62f, 0.55f, 0.44f, 0.9f}, {0.70f, 0.65f, 0.56f, 0}});
    fx.bloodSpray = burstTemplate(
        e, "BloodSpray",
        {16, 0.7f, 4.0f, 28, 9.81f, 0.3f, 0.12f, {0.55f, 0.03f, 0.02f, 1}, {0.35f, 0.02f, 0.01f, 0}});
    fx.caseDust = burstTemplate(
        e, "CaseDust",
        {5, 0.5f, 0.6f, 70, 0.5f, 0.03f, 0.1f, {0.62f, 0.57f, 0.48f, 0.8f}, {0.62f, 0.57f, 0.48f, 0}});
    return fx;
}

} // namespace qt::world
