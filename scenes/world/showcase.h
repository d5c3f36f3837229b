#pragma once
// TEMPORARY, until the dinosaur behaviours walk the paths themselves: walks a copy of a dinosaur
// template along a path over and over, steering toward each waypoint while its animation's root
// motion carries it. Remove this file pair and the one call in world.cpp when the spawners run.

#include "platform/core/mesh_data.h"
#include "scenes/world/world.h"

#include <memory>

namespace qt::world {

class Showcase : public Behaviour {
    QT_COMPONENT(Showcase)
    std::vector<Handle<Object>> targets;
    std::shared_ptr<const HeightField> ground;
    int next = 1;

    void lateUpdate() override;
};

// Points the view camera for the runner's `aim` and `aim-at` while no look controller exists.
class ShowcaseLook : public Behaviour {
    QT_COMPONENT(ShowcaseLook)
    void awake() override;
    void onDestroy() override;
};

// A walking copy of `dinosaur` on each of `paths`, starting at waypoint `startAt` so that it is in
// view from the first frame.
void startShowcase(Engine& engine, const Object& dinosaur, const std::vector<const Path*>& paths,
                   std::shared_ptr<const HeightField> ground, int startAt);

} // namespace qt::world
