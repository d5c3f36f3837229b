/*
 * Moves an object about at random on a character controller. Each update() redraws the target and
 * state if the last decision has run out, then tests the ground, turns the object, blends its clip
 * and moves it. moveDirection and fallvelocity carry over between frames: the first smooths
 * changes of course, the second builds up the fall, and as it grows after the move, its gain shows
 * one frame later.
 */
#include "dinosaurs/enemy.h"

#include "platform/animation/clip_player.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace qt {

namespace {

constexpr float kFallAcceleration = -90; // metres per second squared, times GravityMult
constexpr float kFadeSeconds = 0.3f;
constexpr float kTurnRate = 5; // fraction per second

Vec3 directionOf(const Vec3& v) {
    // A zero vector stays zero instead of being divided by its length, as when the enemy stands
    // exactly on its target.
    const float length = glm::length(v);
    return length > 0 ? v / length : Vec3(0);
}

} // namespace

void Enemy::start() {
    if (!Myself) Myself = &object();
    characterController = object().get<CharacterController>();
    Myself->get<ClipPlayer>()->playQueued(IdlePose);
}

void Enemy::update() {
    const float dt = gameTime().deltaTime();
    // 1. a decision lasts a number of frames, not of seconds
    if (timethink <= 0)
        decide();
    else
        --timethink;
    // 2.-3. ground, and the target at its own height
    isGrounded = GroundChecking();
    Object& self = object();
    // With equal heights the direction is level, so the enemy does not tilt up or down as it
    // turns.
    targetPosition.y = self.position().y;
    // 4. turning
    const Vec3 toward = directionOf(targetPosition - self.position());
    // At 60 frames a second this covers 5 / 60, about a twelfth, of the remaining turn per frame,
    // so the turn slows as it closes.
    self.setRotation(nlerp(self.rotation(), lookRotation(toward), kTurnRate * dt));
    // 5. running or standing
    ClipPlayer* clips = Myself->get<ClipPlayer>();
    if (state == 0) {
        clips->crossFade(RunPose, kFadeSeconds);
        moveDirection = lerp(moveDirection, toward, Slip * dt);
    } else {
        clips->crossFade(IdlePose, kFadeSeconds);
        moveDirection = Vec3(0);
    }
    // 6.-8. falling is scaled by Speed as well, and never reset on the ground
    moveDirection.y = fallvelocity;
    characterController->move(moveDirection * Speed * dt);
    // With the defaults, 0.1 s off the ground takes fallvelocity from 0 to -9, and Speed makes
    // that a fall of 9 * 3 = 27 metres per second.
    if (!isGrounded) fallvelocity += GravityMult * kFallAcceleration * dt;
}

void Enemy::decide() {
    Random& random = gameRandom();
    targetPosition = {float(random.range(-200, 200)), 0, float(random.range(-200, 200))};
    timethink = random.range(100, 500);
    // The upper bound is left out, so this gives 0 or 1.
    state = random.range(0, 2);
}

// Without a collider the enemy counts as off the ground. The controller's own answer comes first,
// and the ray is cast only when that is no.
bool Enemy::GroundChecking() {
    const Collider* collider = object().get<Collider>();
    if (!collider) return false;
    if (characterController && characterController->isGrounded()) return true;
    physics::RaycastHit hit;
    // The ray starts at the collider's centre, so its length, 0.1 + 0.1 = 0.2 by default, includes
    // the body's lower half.
    return physics::raycast(collider->bounds().center, {0, -1, 0}, DistanceToGround + 0.1f, hit);
}

void Enemy::inspect(Inspector& in) {
    in.field("GravityMult", GravityMult);
    in.field("Slip", Slip);
    in.field("fallvelocity", fallvelocity);
    in.field("moveDirection", moveDirection);
    in.field("Myself", Myself);
    in.field("Speed", Speed);
    in.field("targetPosition", targetPosition);
    in.field("timethink", timethink);
    in.field("RunPose", RunPose);
    in.field("IdlePose", IdlePose);
    in.field("state", state);
    in.field("characterController", characterController);
    in.field("DistanceToGround", DistanceToGround);
    in.field("isGrounded", isGrounded);
}

} // namespace qt
