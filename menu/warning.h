#pragma once
// A sign that always turns its face (its forward axis) toward the player's camera.

#include "platform/core/behaviour.h"

namespace qt {

class Warning : public Behaviour {
    QT_COMPONENT(Warning)
    void update() override;
};

} // namespace qt
