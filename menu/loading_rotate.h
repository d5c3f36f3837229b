#pragma once
// A loading indicator that turns clockwise at half a turn a second, from the frame it starts.

#include "platform/core/behaviour.h"

namespace qt {

class LoadingRotate : public Behaviour {
    QT_COMPONENT(LoadingRotate)
    void start() override;
    void update() override;
};

} // namespace qt
