#include "sniper/range_finder.h"

#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/physics/physics.h"
#include "sniper/gun.h"

namespace qt {

// Real time: the readout keeps its pace in bullet time and stands while the game is paused only
// because the view does.
void RangeFinder::update() {
    const Gun* g = gun.get();
    if (!g || !g->Zooming) return;
    const double now = gameTime().realtimeSinceStartup();
    if (now - measuredAt < double(interval)) return;
    measuredAt = now;
    measure();
}

void RangeFinder::measure() {
    const Camera* cam = view.get();
    if (!cam) return;
    const Object& eye = cam->object();
    physics::RaycastHit hit;
    range = physics::raycast(eye.position(), eye.forward(), maxRange, hit) ? hit.distance : -1;
}

void RangeFinder::inspect(Inspector& in) {
    in.field("gun", gun);
    in.field("view", view);
    in.field("range", range);
    in.field("maxRange", maxRange);
    in.field("interval", interval);
}

std::span<const Operation> RangeFinder::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&RangeFinder::measure>("measure"),
    };
    return kOperations;
}

} // namespace qt
