#pragma once
// The simulated bullet: a physics body the engine moves (and gravity pulls, when its body uses
// it), steered by wind and homing, finding its hits by rays over the stretch it has just flown.
// Hits are ordered by distance from the firing point and dispatched to the struck collider's
// receiver, to the shot's camera preset and, when the struck root is a live dinosaur, straight
// to the dinosaur and the shot's record. Ahead of the impact it looks along its path, so the
// preset can frame the hit before it happens; what the camera sees never decides the hit.

#include "platform/core/behaviour.h"
#include "platform/physics/physics.h"

#include <span>
#include <string>
#include <vector>

namespace qt {

class AS_ActionCamera;
class AS_ActionPreset;
class AS_BulletHiter;
class Collider;
class RigidBody;

class AS_Bullet : public Behaviour {
    QT_COMPONENT(AS_Bullet)
    Handle<Object> ParticleHit; // impact effect where the struck object is no detected receiver
    bool ParticleSticky = false;
    bool Homing = true;
    int Damage = 10;
    std::string DamageMethodName = "ApplyDamage";
    std::string DoHitMethodName = "DoHit";
    float MuzzleVelocity = 790; // metres per second
    float LifeTime = 3;         // seconds after the start
    float DestroyDuration = 2;  // seconds from condemned to removed
    int HitForce = 3000;
    int HitCountMax = 10;
    bool DestroyWhenHit = true;
    float RunningRaylength = 70;
    float FirstRaylength = 60;
    float DetectorLength = 6000; // straight ray length, or number of prediction steps
    std::vector<std::string> IgnoreTag{"Player"};
    std::vector<std::string> DestroyerTag{"scene"};
    Vec3 WindSpeed{0, 0, 0}; // metres per second squared
    Handle<Object> lineRenderer;
    bool hited = false;
    bool firsthited = false;
    bool destroyed = false;
    Handle<AS_ActionPreset> actionPreset;
    Vec3 pointShoot{0, 0, 0};
    Vec3 initialPosition{0, 0, 0};
    Vec3 initialVelocity{0, 0, 0};
    Vec3 initialDirection{0, 0, 1};
    std::vector<Handle<Collider>> hittedList;
    Handle<Object> targetLocked;
    Vec3 targetLockedOffset{0, 0, 0};
    Handle<RigidBody> rigidBodyComp;
    Handle<AS_ActionCamera> actioncam;
    float runningmMagnitude = 0;
    Vec3 latestPosition{0, 0, 0};
    int hitcount = 0;
    bool targetdetected = false;
    int shotNumber = 0;          // the rifle's shot this bullet belongs to (its record in the HUD)
    bool struckDinosaur = false; // it delivered a hit to a live dinosaur

    // One kept hit, ordered by distance from where the bullet was created.
    struct casthit {
        int index = 0;
        float distance = 0;
        std::string name;
    };

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void inspect(Inspector& in) override;

  private:
    bool hitTest(bool firstRay);
    void processHit(const physics::RaycastHit& hit, const Vec3& direction, bool firstRay);
    bool deliverStrike(Object& root, AS_BulletHiter* receiver);
    void straightLookAhead();
    bool predictTrajectory();
    void rayAhead();
    template <class F> void forEachReceiverAhead(float length, F&& visit);
    bool ignored(const Object& o) const;
    bool seenBefore(const Collider& c) const;

    std::vector<Vec3> predictedFlight_; // the look-ahead's arc, one point per prediction step
};

} // namespace qt
