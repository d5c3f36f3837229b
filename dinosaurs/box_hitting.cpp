/*
 * Logs "Other" joined directly to the struck object's name when a collision begins.
 */
#include "dinosaurs/box_hitting.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace qt {

void BoxHitting::onCollisionEnter(const Collision& collision) {
    engine().log.info("Other" + collision.collider->object().name);
}

} // namespace qt
