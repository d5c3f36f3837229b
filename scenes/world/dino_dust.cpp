/*
 * Raises dust by watching an animal move. Each frame update() turns the root's displacement into a
 * ground speed for footfalls(), which compares every sole with its height in the frame before, and
 * then landing() checks the fall clip. `soles_` matches `feet` by index and is sized once in
 * start(), so `feet` must be filled before that and not grow later.
 */
#include "scenes/world/dino_dust.h"

#include "art/dinosaurs.h"
#include "base/dinosaur_animation.h"
#include "platform/animation/animator.h"
#include "platform/core/game_time.h"
#include "platform/core/object.h"

#include <cmath>

namespace qt::world {

namespace {
constexpr float kStillSpeed = 0.3f; // metres per second: slower feet raise no dust
}

void DinoDust::start() {
    // Without this the first frame would measure its speed from the origin.
    lastPosition_ = object().position();
    soles_.assign(feet.size(), {});
    for (size_t i = 0; i < feet.size(); ++i)
        if (feet[i])
            soles_[i].height = soles_[i].lift =
                object().inverseTransformPoint(feet[i]->object().position()).y;
}

void DinoDust::update() {
    const float seconds = gameTime().deltaTime();
    // A paused frame must not divide by zero.
    if (seconds <= 0) return;
    const Vec3 position = object().position();
    const Vec3 moved = position - lastPosition_;
    lastPosition_ = position;
    // Only horizontal movement counts, so dropping or rising on the spot gives no speed.
    footfalls(std::hypot(moved.x, moved.z) / seconds);
    landing();
}

// A foot has come down when its sole, having dropped a step's height from its lift, stops
// dropping; the puff rises there and trails behind.
void DinoDust::footfalls(float speed) {
    const Object& root = object();
    for (size_t i = 0; i < feet.size(); ++i) {
        ParticleEmitter* dust = feet[i].get();
        if (!dust) continue;
        Sole& sole = soles_[i];
        const float height = root.inverseTransformPoint(dust->object().position()).y;
        const bool falling = height < sole.height - 1e-4f;
        // With heights 0.12, 0.06, 0.02, 0.02 the last frame is the first not falling, and the
        // drop of 0.10 exceeds 0.05, so the foot lands there.
        if (sole.falling && !falling && sole.lift - height > stepDrop) {
            // Reset even when the animal is too slow for dust, so the next landing needs a fresh
            // lift.
            sole.lift = height;
            if (speed > kStillSpeed) {
                dust->object().setRotation(lookRotation(Vec3(0, 1, 0) - 0.4f * root.forward()));
                // A speed of 5 gives 6 particles; 0.4 rounds to 0 and is raised to 1.
                dust->emit(std::max(1, int(std::lround(speed * puffPerSpeed))));
            }
        }
        sole.lift = std::max(sole.lift, height);
        sole.height = height;
        sole.falling = falling;
    }
}

void DinoDust::landing() {
    const Animator* animator = object().get<Animator>();
    if (landed_ || !fall || !animator) return;
    const std::string& state = animator->currentState();
    if ((state == art::clipForState(dino_anim::kFallLeft) ||
         state == art::clipForState(dino_anim::kFallRight)) &&
        animator->normalizedTime() >= fallFraction) {
        // Set once and not cleared here, so later frames of the same clip throw no second cloud.
        landed_ = true;
        fall->object().setRotation(lookRotation({0, 1, 0}));
        fall->emit(fall->burst);
    }
}

} // namespace qt::world
