#pragma once
// Swings its object about its own z axis between +angle and -angle, a full swing every
// 2 pi / speed seconds (4.19 s with the defaults), starting at -angle.

#include "platform/core/behaviour.h"

namespace qt {

class MovePendulum : public Behaviour {
    QT_COMPONENT(MovePendulum)
    float speed = 1.5f;
    float angle = 20;    // degrees each way
    float startTime = 0; // seconds swung so far
    Quat qStart{1, 0, 0, 0}, qEnd{1, 0, 0, 0};

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
};

} // namespace qt
