/*
 * Both start and update turn the object by the frame's game time, so its speed does not follow the
 * frame rate.
 */
#include "menu/loading_rotate.h"

#include "platform/core/game_time.h"
#include "platform/core/object.h"

namespace qt {

namespace {

void turn(Object& o) {
    o.setLocalRotation(o.localRotation() * angleAxis(-180 * gameTime().deltaTime(), {0, 0, 1}));
}

} // namespace

void LoadingRotate::start() {
    turn(object());
}

void LoadingRotate::update() {
    turn(object());
}

} // namespace qt
