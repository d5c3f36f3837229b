// The three scenes' worlds. Each build reuses the art generated for the first one.
#include "scenes/world/world.h"

#include "art/landscape.h"
#include "base/dinosaur_animation.h"
#include "dinosaurs/dinosaur_tags.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "scenes/world/world_parts.h"

namespace qt::world {

// The order matters: the effects exist before the hit receivers that take the blood spray, and the
// wanderer's loop before the wanderer.
HuntWorld buildHuntWorld(Engine& e) {
    // Blocks until the landscape, creature and rifle jobs are done; later calls return the same
    // art at once.
    const WorldArt& art = worldArt(e.log);
    buildLandscape(e, art);
    HuntWorld w;
    w.rig = buildPlayerRig(e, art);
    w.effects = buildEffects(e);
    for (int i = 0; i < 3; ++i) {
        // Names in the path data count from 1, so index 0 is "Path1".
        w.normalPaths[size_t(i)] = buildPath(e, art, art.huntPaths, "Path" + std::to_string(i + 1));
        const Path& p = w.normalPaths[size_t(i)];
        // An empty path still adds an entry, the origin, so that index i here always belongs to
        // normalPaths[i].
        w.createPosition.push_back(p.empty() ? Vec3(0) : p.front()->position());
    }
    for (int i = 0; i < 2; ++i)
        w.attackPaths[size_t(i)] = buildPath(e, art, art.huntPaths, "Attack" + std::to_string(i + 1));
    w.dinoTemplate =
        buildDinosaurTemplate(e, art, art::DinoKind::Herbivore, "DinoTemplate", tags::kDino, false);
    w.attackTemplate =
        buildDinosaurTemplate(e, art, art::DinoKind::Predator, "AttackTemplate", tags::kAttack, true);
    for (Object* t : {w.dinoTemplate, w.attackTemplate})
        addHitReceivers(*t, w.effects);
    w.wandererLoop = buildPath(e, art, art.huntPaths, "AnimalLoop");
    w.wanderer = buildWanderer(e, art, w.wandererLoop);
    return w;
}

// The same order as the hunt, with the survive paths; a runner's start is simply element 0 of its
// path.
SurviveWorld buildSurviveWorld(Engine& e) {
    const WorldArt& art = worldArt(e.log);
    buildLandscape(e, art);
    SurviveWorld w;
    w.rig = buildPlayerRig(e, art);
    w.effects = buildEffects(e);
    for (int i = 0; i < 3; ++i)
        w.runnerPaths[size_t(i)] = buildPath(e, art, art.survivePaths, "RunPath" + std::to_string(i + 1));
    w.runnerTemplate =
        buildDinosaurTemplate(e, art, art::DinoKind::Runner, "RunnerTemplate", tags::kRunning, false);
    addHitReceivers(*w.runnerTemplate, w.effects);
    w.patrolLoop = buildPath(e, art, art.survivePaths, "PatrolLoop");
    w.patroller = buildPatroller(e, art, w.patrolLoop);
    w.groundEnemy = buildGroundEnemy(e, art, {-40, -120});
    return w;
}

// The menu shows the valley from its floor, a small herd grazing by the pond in the evening sun.
void buildMenuBackdrop(Engine& e) {
    // Does not wait for the rifle job, as nothing in the menu draws the rifle.
    const WorldArt& art = menuWorldArt(e.log);
    buildLandscape(e, art);
    const HeightField& ground = *art.field;

    Object* camera = e.createObject("MenuCamera");
    // On a path, where no tree stands in the way, with the herd off to the right of the menu.
    const Vec3 eye{10, ground.sample(10, 52) + 4, 52}, look{75, ground.sample(75, 74) + 3, 74};
    camera->setPosition(eye);
    // The eye looks 65 m along x and 22 m along z, about 71 degrees from +z toward +x.
    camera->setRotation(lookRotation(look - eye));
    auto* c = camera->add<Camera>();
    c->fieldOfView = 50;
    // The haze ends at 2300 m at the latest, so the clip plane always lies beyond it.
    c->farClip = 2400;
    camera->add<AudioListener>();

    // Gets no hit receivers, unlike the templates of the other two scenes.
    Object* herd =
        buildDinosaurTemplate(e, art, art::DinoKind::Herbivore, "MenuHerbivore", "Untagged", false);
    const struct { float x, z, yaw; } grazing[] = {{50, 49, 250}, {59, 43, 200}, {63, 55, 285}};
    for (const auto& g : grazing) {
        Object* d = e.instantiate(*herd, {g.x, ground.sample(g.x, g.z), g.z}, fromEuler({0, g.yaw, 0}));
        // The controller's default state is the walk, so each copy has to be told to stand.
        d->get<Animator>()->setInteger(dino_anim::kState, dino_anim::kStand);
    }
}

} // namespace qt::world
