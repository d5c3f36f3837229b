#pragma once
// An optional damage receiver on a target root: hit points, a dead body per hit zone, and points
// for a score keeper. The game's dinosaurs take their hits through the bullet-follow camera
// instead; this serves targets built around it.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

#include <vector>

namespace qt {

class DamageManager : public Behaviour {
    QT_COMPONENT(DamageManager)
    std::vector<Handle<Object>> deadbody; // dead-body templates, indexed by hit-zone suffix
    int hp = 100;
    int Score = 10;
    float distancedamage = 0; // metres: distance of the last damaging hit

    void update() override;
    void inspect(Inspector& in) override;

    void ApplyDamage(int damage, const Vec3& velocity, float distance);
    void ApplyDamage(int damage, const Vec3& velocity, float distance, int suffix);
    void Dead(int suffix);
    void AfterDead(int suffix);
};

// The scene's score keeper for targets with a damage receiver.
class ScoreManager : public Behaviour {
    QT_COMPONENT(ScoreManager)
    static inline Instance<ScoreManager> instance;
    int score = 0;
    float lastDistance = 0; // metres

    void awake() override { instance = this; }
    void inspect(Inspector& in) override;
    void AddScore(int points, float distance);
};

// On a dead-body template: every body in it starts with this velocity.
class RagdollForce : public Behaviour {
    QT_COMPONENT(RagdollForce)
    Vec3 startingVelocity{0, 0, 0}; // metres per second

    void start() override;
    void inspect(Inspector& in) override;
};

} // namespace qt
