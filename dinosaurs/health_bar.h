#pragma once
// A bar floating over one dinosaur that shows its health; it hides itself once the dinosaur has
// none left or is gone.

#include "platform/core/behaviour.h"

namespace qt {

class Image;

class HealthBar : public Behaviour {
    QT_COMPONENT(HealthBar)
    Handle<Object> healthBarPlayer; // the dinosaur shown, carrying DianosurMoving
    Handle<Image> fillImage;        // the image of the bar's child 0
    float helth = 0;                // the dinosaur's health, last read
    // How far above the dinosaur's position the bar floats, whatever the dinosaur's size.
    float raise = 300;

    void onEnable() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void checkHealth();
    Routine makeHealthBarPosition();
};

} // namespace qt
