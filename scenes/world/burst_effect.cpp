/*
 * Throws an object's children outward and shrinks them to nothing. start() draws one velocity per
 * child and update() applies it by index, so the children must keep their order while the effect
 * runs. FlashFade needs no velocities: it scales its own object down from the size it had at
 * start.
 */
#include "scenes/world/burst_effect.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"

#include <cmath>

namespace qt::world {

void BurstEffect::start() {
    Random& random = object().engine().random;
    const Quat facing = object().rotation();
    velocities_.clear();
    for (Object* piece : object().children()) {
        // A direction inside the cone around +z, then into the effect's facing.
        const float tilt = random.range(0.0f, spreadDegrees) * kDeg2Rad,
                    turn = random.range(0.0f, 6.2831853f);
        const Vec3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
        velocities_.push_back(facing * local * (speed * random.range(0.5f, 1.0f)));
        piece->setLocalScale(Vec3(startScale));
        piece->setLocalRotation(random.rotationUniform());
    }
}

void BurstEffect::update() {
    const float dt = object().engine().time.deltaTime();
    age_ += dt;
    const float t = life > 0 ? age_ / life : 1.0f;
    // With the defaults, 0.4 s into a life of 0.8 s gives t = 0.5 and scale 0.5. From t = 1 on the
    // scale is zero whatever endScale says.
    const float scale = t >= 1 ? 0.0f : lerp(startScale, endScale, t);
    // Dividing keeps the factor between 0 and 1 however long the frame: drag 2 over 0.1 s leaves
    // 0.83 of the speed.
    const float slow = 1.0f / (1.0f + drag * dt);
    const auto& pieces = object().children();
    for (size_t i = 0; i < pieces.size() && i < velocities_.size(); ++i) {
        velocities_[i] = velocities_[i] * slow + Vec3(0, -gravity * dt, 0);
        pieces[i]->translate(velocities_[i] * dt);
        pieces[i]->setLocalScale(Vec3(scale));
    }
}

void BurstEffect::inspect(Inspector& in) {
    in.field("speed", speed);
    in.field("spreadDegrees", spreadDegrees);
    in.field("gravity", gravity);
    in.field("drag", drag);
    in.field("life", life);
    in.field("startScale", startScale);
    in.field("endScale", endScale);
}

void FlashFade::start() {
    fullScale_ = object().localScale();
    object().setLocalRotation(object().localRotation() *
                              angleAxis(object().engine().random.range(0.0f, 360.0f), {0, 0, 1}));
}

void FlashFade::update() {
    age_ += object().engine().time.deltaTime();
    const float left = duration > 0 ? 1 - age_ / duration : 0.0f;
    // Without the clamp the scale would turn negative after `duration` and the flash would grow
    // back mirrored.
    object().setLocalScale(fullScale_ * std::max(0.0f, left));
}

} // namespace qt::world
