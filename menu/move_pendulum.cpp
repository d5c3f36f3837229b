#include "menu/move_pendulum.h"

#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"

#include <cmath>

namespace qt {

// The extremes keep the pitch and yaw the object was placed with.
void MovePendulum::start() {
    const Vec3 e = object().eulerAngles();
    qStart = fromEuler({e.x, e.y, angle});
    qEnd = fromEuler({e.x, e.y, -angle});
}

void MovePendulum::update() {
    startTime += gameTime().deltaTime();
    const float t = (std::sin(startTime * speed + 1.5707964f) + 1) * 0.5f;
    object().setRotation(nlerp(qStart, qEnd, t));
}

void MovePendulum::inspect(Inspector& in) {
    in.field("speed", speed);
    in.field("angle", angle);
    in.field("startTime", startTime);
    Vec3 start = toEuler(qStart), end = toEuler(qEnd); // shown as Euler degrees
    in.field("qStart", start);
    in.field("qEnd", end);
}

} // namespace qt
