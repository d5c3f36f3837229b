#pragma once
// What one shot struck. Its bullet writes it the moment it strikes a live dinosaur, and the rifle's
// settle at the end of the bolt reads it, so the outcome no longer depends on which camera view
// happened to follow the flight, nor on a flag read frames later.

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace qt {

struct ShotRecord {
    int number = 0;          // shots the rifle has fired in this scene; bullets made by hand carry 0
    bool struck = false;     // a live dinosaur was struck
    Handle<Object> dinosaur; // the root it struck (reads empty once the dinosaur is gone)
    Handle<Object> receiver; // the hit zone that took the bullet; empty for a runner's bare collider
    float time = 0;          // game seconds of the strike
    bool settled = false;    // the rifle has settled the shot: a late strike is not counted
};

} // namespace qt
