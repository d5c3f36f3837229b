/*
 * Walks copies of a dinosaur along waypoint paths and lets two script hooks turn the view.
 * startShowcase fills a walker's targets, ground and next index, and lateUpdate then steers by
 * them every frame. lateUpdate sets only heading and height, so the forward movement has to come
 * from elsewhere.
 */
#include "scenes/world/showcase.h"

#include "platform/core/script_hooks.h"
#include "platform/navigation/nav_mesh_agent.h"

#include <cstdlib>
#include <limits>

namespace qt::world {

void Showcase::lateUpdate() {
    if (targets.size() < 2) return;
    Object& self = object();
    Object* target = targets[size_t(next)].get();
    Vec3 to = target->position() - self.position();
    // Distance and heading are taken on the ground plane, so a slope neither delays arrival nor
    // tips the copy.
    to.y = 0;
    // Closer than 3 units counts as arrived. Returning here also keeps a near-zero vector away
    // from normalize below.
    if (glm::length(to) < 3) {
        // With 4 targets next runs 1, 2, 3, then wraps to 1 as the copy jumps back to target 0.
        if (++next >= int(targets.size())) {
            next = 1;
            self.setPosition(targets[0]->position());
        }
        return;
    }
    const Quat wanted = lookRotation(glm::normalize(to));
    // Closes a share of the remaining turn: at 0.02 s per frame that is 0.06 of it.
    self.setRotation(slerp(self.rotation(), wanted, 3 * self.engine().time.deltaTime()));
    const Vec3 p = self.position();
    self.setPosition({p.x, ground->sample(p.x, p.z), p.z});
}

void ShowcaseLook::awake() {
    const Handle<Object> view(&object());
    // The first argument is the yaw and the second the pitch, the reverse of their order in the
    // vector.
    ScriptHooks::set("aim", [view](const std::vector<std::string>& a) {
        if (view)
            view->setEulerAngles({std::strtof(a[1].c_str(), nullptr), std::strtof(a[0].c_str(), nullptr), 0});
    });
    ScriptHooks::set("aim-at", [view](const std::vector<std::string>& a) {
        if (!view) return;
        Object* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (Object* o : view->engine().objects()) {
            // An object matches by name or by tag; the nearest match to the camera wins.
            if (o->destroyed() || !o->activeInHierarchy() || (o->name != a[0] && o->tag != a[0])) continue;
            const float d = glm::distance(o->position(), view->position());
            if (d < best) best = d, nearest = o;
        }
        if (nearest) view->lookAt(nearest->position() + Vec3(0, 1.5f, 0)); // the body, not the feet
    });
}

void ShowcaseLook::onDestroy() {
    ScriptHooks::clear("aim");
    ScriptHooks::clear("aim-at");
}

void startShowcase(Engine& e, const Object& dinosaur, const std::vector<const Path*>& paths,
                   std::shared_ptr<const HeightField> ground, int startAt) {
    for (const Path* path : paths) {
        // The walk needs waypoint startAt and one after it: a startAt of 2 takes a path of at
        // least 4 points.
        if (int(path->size()) < startAt + 2) continue;
        const Vec3 from = (*path)[size_t(startAt)]->position(), to = (*path)[size_t(startAt) + 1]->position();
        Object* copy = e.instantiate(dinosaur, from, lookRotation(Vec3(to.x - from.x, 0, to.z - from.z)));
        // Not a game target: the bullet side would look for a dinosaur behaviour on a tagged root.
        copy->tag = "Untagged";
        copy->name = "Showcase" + dinosaur.name;
        // The showcase steers by itself; the agent would hold the copy where it was placed.
        if (auto* agent = copy->get<NavMeshAgent>()) agent->setEnabled(false);
        auto* walker = copy->add<Showcase>();
        for (Object* wp : *path)
            walker->targets.push_back(wp);
        walker->ground = ground;
        // The copy already stands on startAt, so its first goal is the one after; later laps start
        // from waypoint 0.
        walker->next = startAt + 1;
    }
}

} // namespace qt::world
