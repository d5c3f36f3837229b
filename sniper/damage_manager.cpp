/*
 * Counts down a target's hit points and, when they run out, swaps it for a dead body and awards
 * points. The ApplyDamage with a suffix kills at once by hit zone; damage through the other one is
 * noticed by update, which picks a body at random. Both end in Dead and then AfterDead, which
 * hands the points and the last damaging hit's distance to the score keeper.
 */
#include "sniper/damage_manager.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/random.h"
#include "platform/physics/rigid_body.h"

namespace qt {

namespace {

// Each transform takes the pose of the same-named transform of the original, from the root down.
void copyPose(const Object& from, Object& to) {
    to.setPose(from.position(), from.rotation());
    // A child without a namesake in the original is skipped together with everything beneath it.
    for (Object* child : to.children())
        if (const Object* match = from.findChild(child->name)) copyPose(*match, *child);
}

} // namespace

void DamageManager::ApplyDamage(int damage, const Vec3& /*velocity*/, float distance) {
    // Keeps the distance of the killing hit, as later ones change nothing here. hp itself may end
    // below zero: 20 less 30 leaves -10.
    if (hp < 1) return;
    hp -= damage;
    distancedamage = distance;
}

void DamageManager::ApplyDamage(int damage, const Vec3& velocity, float distance, int suffix) {
    ApplyDamage(damage, velocity, distance);
    if (hp <= 0) Dead(suffix);
}

void DamageManager::update() {
    if (hp <= 0) Dead(engine().random.range(0, int(deadbody.size())));
}

void DamageManager::Dead(int suffix) {
    Engine& e = engine();
    Object& target = object();
    if (suffix >= 0 && suffix < int(deadbody.size()) && deadbody[size_t(suffix)]) {
        Object* body = e.instantiate(*deadbody[size_t(suffix)], target.position(), target.rotation());
        copyPose(target, *body);
        e.destroy(body, 5);
        e.destroy(&target, 1);
        target.setActive(false);
    }
    AfterDead(suffix);
}

void DamageManager::AfterDead(int suffix) {
    // With a Score of 10, suffix 2 gives 50 and any other suffix 10.
    const int points = suffix == 2 ? 5 * Score : Score; // a head kill is worth five
    if (ScoreManager* keeper = ScoreManager::instance.get()) keeper->AddScore(points, distancedamage);
}

void DamageManager::inspect(Inspector& in) {
    in.field("deadbody", deadbody);
    in.field("hp", hp);
    in.field("Score", Score);
    in.field("distancedamage", distancedamage);
}

void ScoreManager::AddScore(int points, float distance) {
    score += points;
    lastDistance = distance;
}

void ScoreManager::inspect(Inspector& in) {
    in.field("score", score);
    in.field("lastDistance", lastDistance);
}

void RagdollForce::start() {
    std::vector<RigidBody*> bodies;
    object().getAllInChildren(bodies, true);
    for (RigidBody* b : bodies)
        b->setVelocity(startingVelocity);
}

void RagdollForce::inspect(Inspector& in) {
    in.field("startingVelocity", startingVelocity);
}

} // namespace qt
