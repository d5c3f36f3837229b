#pragma once
// A collision probe: names whatever its object runs into in the diagnostic log.

#include "platform/core/behaviour.h"

namespace qt {

class BoxHitting : public Behaviour {
    QT_COMPONENT(BoxHitting)
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace qt
