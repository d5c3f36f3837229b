// Placeholder world until the landscape lands: bare objects with the right names, tags and paths.
#include "scenes/world/world.h"

#include <string>

#include "platform/core/camera.h"

namespace qt::world {

// The rifle's camera hangs under the view camera and the rifle under that, so turning the view
// carries both. The action camera has no parent and therefore does not move with the player.
static PlayerRig makeRig(Engine& e) {
    PlayerRig rig;
    rig.root = e.createObject("Player");
    rig.root->tag = "Player";
    rig.viewCamera = e.createObject("ViewCamera", rig.root);
    rig.viewCamera->add<Camera>();
    rig.rifleCamera = e.createObject("RifleCamera", rig.viewCamera);
    // A higher depth draws later, which puts the rifle over the view.
    rig.rifleCamera->add<Camera>()->depth = 1;
    rig.rifle = e.createObject("Rifle", rig.rifleCamera);
    rig.actionCamera = e.createObject("ActionCamera");
    rig.actionCamera->add<Camera>()->setEnabled(false);
    return rig;
}

// Spaces the waypoints evenly with both ends included, so `points` must be at least 2: the step
// divides by points - 1. With 4 points the fractions are 0, 1/3, 2/3 and 1.
static Path makePath(Engine& e, const std::string& name, Vec3 from, Vec3 to, int points) {
    Object* holder = e.createObject(name);
    Path path;
    for (int i = 0; i < points; ++i) {
        Object* wp = e.createObject(name + "_" + std::to_string(i), holder);
        wp->setPosition(lerp(from, to, float(i) / float(points - 1)));
        path.push_back(wp);
    }
    return path;
}

static Object* makeTemplate(Engine& e, const char* name, const char* tag, int children) {
    Object* t = e.createTemplate(name);
    t->tag = tag;
    for (int i = 0; i < children; ++i) e.createObject(std::string(name) + "_part" + std::to_string(i), t);
    return t;
}

HuntWorld buildHuntWorld(Engine& e) {
    HuntWorld w;
    w.rig = makeRig(e);
    // Path1 runs from x -100 to 100, Path2 stays at x 0 and Path3 runs from 100 to -100, while z
    // falls from 300 to 200.
    for (int i = 0; i < 3; ++i)
        w.normalPaths[i] = makePath(e, "Path" + std::to_string(i + 1), {-100.0f + 100 * i, 0, 300}, {100.0f - 100 * i, 0, 200}, 4);
    // These start at x -80 and 80 and both end at the origin.
    for (int i = 0; i < 2; ++i) w.attackPaths[i] = makePath(e, "Attack" + std::to_string(i + 1), {-80.0f + 160 * i, 0, 250}, {0, 0, 0}, 4);
    w.createPosition = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    w.dinoTemplate = makeTemplate(e, "DinoTemplate", "Dino", 2);
    w.attackTemplate = makeTemplate(e, "AttackTemplate", "Attack", 3);
    return w;
}

SurviveWorld buildSurviveWorld(Engine& e) {
    SurviveWorld w;
    w.rig = makeRig(e);
    for (int i = 0; i < 3; ++i) w.runnerPaths[i] = makePath(e, "RunPath" + std::to_string(i + 1), {-120.0f + 120 * i, 0, 260}, {0, 0, 0}, 4);
    w.runnerTemplate = makeTemplate(e, "RunnerTemplate", "Running", 2);
    return w;
}

void buildMenuBackdrop(Engine& e) { e.createObject("MenuBackdrop"); }

} // namespace qt::world
