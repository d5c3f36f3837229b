/*
 * Holds a bar above one dinosaur and matches its fill to that dinosaur's health. Enabling the bar
 * finds the fill image on its first child and starts a routine that places the bar and calls
 * checkHealth() every frame. checkHealth() switches the bar off when the dinosaur is gone or its
 * health is used up, which also ends the routine.
 */
#include "dinosaurs/health_bar.h"

#include "dinosaurs/dianosur_moving.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/core/ui.h"

#include <algorithm>

namespace qt {

namespace {

constexpr float kFullHealth = 100;

} // namespace

void HealthBar::onEnable() {
    fillImage = object().child(0)->get<Image>();
    startRoutine(makeHealthBarPosition());
}

// Deactivating the bar ends this routine; enabling it again begins a new one.
Routine HealthBar::makeHealthBarPosition() {
    for (;;) {
        if (healthBarPlayer) object().setPosition(healthBarPlayer->position() + Vec3(0, raise, 0));
        checkHealth();
        co_await wait::nextFrame();
    }
}

void HealthBar::checkHealth() {
    if (!healthBarPlayer) {
        object().setActive(false);
        return;
    }
    helth = healthBarPlayer->get<DianosurMoving>()->health;
    // Health of 45 fills 0.45; a last hit that leaves -10 is held at 0.
    const float fill = std::clamp(helth / kFullHealth, 0.0f, 1.0f);
    fillImage->setFillAmount(fill);
    if (fill <= 0) object().setActive(false);
}

void HealthBar::inspect(Inspector& in) {
    in.field("healthBarPlayer", healthBarPlayer);
    in.field("fillImage", fillImage);
    in.field("helth", helth);
    in.field("raise", raise);
}

std::span<const Operation> HealthBar::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&HealthBar::checkHealth>("checkHealth"),
    };
    return kOperations;
}

} // namespace qt
