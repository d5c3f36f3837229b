#include "scenes/world/showcase.h"

#include "platform/navigation/nav_mesh_agent.h"

namespace qt::world {

void Showcase::lateUpdate() {
    if (targets.size() < 2) return;
    Object& self = object();
    Object* target = targets[size_t(next)].get();
    Vec3 to = target->position() - self.position();
    to.y = 0;
    if (glm::length(to) < 3) {
        if (++next >= int(targets.size())) {
            next = 1;
            self.setPosition(targets[0]->position());
        }
        return;
    }
    const Quat wanted = lookRotation(glm::normalize(to));
    self.setRotation(slerp(self.rotation(), wanted, 3 * self.engine().time.deltaTime()));
    const Vec3 p = self.position();
    self.setPosition({p.x, ground->sample(p.x, p.z), p.z});
}

void startShowcase(Engine& e, const Object& dinosaur, const std::vector<const Path*>& paths,
                   std::shared_ptr<const HeightField> ground, int startAt) {
    for (const Path* path : paths) {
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
        walker->next = startAt + 1;
    }
}

} // namespace qt::world
