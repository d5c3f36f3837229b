/*
 * On entering a collision, logs "Other" directly followed by the other object's name, without a
 * separator.
 */
#include "dinosaurs/box_hitting.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace qt {

void BoxHitting::onCollisionEnter(const Collision& collision) {
    gameLog().info("Other" + collision.collider->object().name);
}

} // namespace qt
