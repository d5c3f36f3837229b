/*
 * Answers two script hooks by turning the look controller: one passes on a pair of angles, the
 * other searches the engine's objects for the nearest match and aims at a point on it. The hooks
 * hold a handle and resolve it anew at each call, so they do nothing once the controller is gone.
 * Registration itself needs a live handle, because it reaches the engine through it.
 */
#include "sniper/aim_hooks.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/script_hooks.h"
#include "platform/physics/collider.h"
#include "sniper/fps_controller.h"

#include <cstdlib>
#include <limits>

namespace qt {

namespace {

// Where to aim on an object: the middle of its first collider (a dinosaur's body), else a
// little above its origin.
Vec3 aimPointOf(const Object& o) {
    std::vector<Collider*> colliders;
    o.getAllInChildren(colliders);
    if (!colliders.empty()) return colliders.front()->bounds().center;
    return o.position() + Vec3(0, 1.5f, 0);
}

// Either the name or the tag may match. Gives null when nothing does, and the first one listed
// when two are equally near.
Object* nearestNamed(const Engine& e, const std::string& tagOrName, const Vec3& from) {
    Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Object* o : e.objects()) {
        if (o->destroyed() || !o->activeInHierarchy() || (o->name != tagOrName && o->tag != tagOrName))
            continue;
        const float d = glm::distance(o->position(), from);
        if (d < best) best = d, nearest = o;
    }
    return nearest;
}

} // namespace

void registerAimHooks(Handle<FPSController> look) {
    ScriptHooks& hooks = look->object().engine().scriptHooks;
    hooks.set("aim", [look](const std::vector<std::string>& a) {
        if (FPSController* c = look.get())
            c->aimAt(std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr));
    });
    hooks.set("aim-at", [look](const std::vector<std::string>& a) {
        FPSController* c = look.get();
        if (!c) return;
        Engine& e = c->object().engine();
        if (Object* target = nearestNamed(e, a[0], c->object().position()))
            c->lookTowards(aimPointOf(*target));
        else
            e.log.info("aim-at " + a[0] + ": nothing alive by that tag or name");
    });
}

// The names must stay the same as those set in registerAimHooks.
void clearAimHooks(Engine& engine) {
    engine.scriptHooks.clear("aim");
    engine.scriptHooks.clear("aim-at");
}

} // namespace qt
