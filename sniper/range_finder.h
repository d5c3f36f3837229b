#pragma once
// The scope's range finder: while the scope is up, a few times a second, the distance along the
// centre of the view to whatever it meets first (ground, a tree, a dinosaur).

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"

namespace qt {

class Gun;

class RangeFinder : public Behaviour {
    QT_COMPONENT(RangeFinder)
    Handle<Gun> gun;          // measures while its scope is up
    Handle<Camera> view;      // the crosshair is the centre of its view
    float range = -1;         // metres; below 0 when nothing is met within maxRange
    float maxRange = 3000;    // metres
    float interval = 0.2f;    // real seconds between two measurements
    double measuredAt = -1e9; // real time of the last measurement

    void update() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // Measures at once.
    void measure();
};

} // namespace qt
