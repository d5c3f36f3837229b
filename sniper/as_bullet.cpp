/*
 * Flies one bullet from creation to removal and turns ray hits into damage, effects and camera
 * events. awake takes the starting position and the preset; start, once the bullet is aimed, casts
 * a first ray and, if that hits nothing, looks down the whole path to warn the preset. After that
 * update measures the distance moved, and fixedUpdate steers, runs hitTest over that stretch and
 * then rayAhead. The flags link the steps: destroyed ends the ray tests, targetdetected lets the
 * preset hear of a hit, and targetLocked feeds the homing until a hit or a near detection clears
 * it.
 */
#include "sniper/as_bullet.h"

#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_tags.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "sniper/as_action_camera.h"
#include "sniper/as_action_preset.h"
#include "sniper/as_bullet_hiter.h"
#include "sniper/flight_path.h"
#include "sniper/shot_trace.h"

#include <algorithm>
#include <array>

namespace qt {

namespace {

constexpr int kMaxRayHits = 32;
using HitBuffer = std::array<physics::RaycastHit, kMaxRayHits>;

bool listed(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

AS_BulletHiter* receiverOf(const physics::RaycastHit& hit) {
    return hit.transform ? hit.transform->get<AS_BulletHiter>() : nullptr;
}

} // namespace

// --- created, inside the rifle's copy call, before the rifle aims it ---

void AS_Bullet::awake() {
    rigidBodyComp = object().get<RigidBody>();
    targetLocked = nullptr;
    // Hits are later sorted by distance from this point. The direction has to wait for start, as
    // the rifle has not aimed the bullet yet.
    initialPosition = object().position();
    if (const GameManager* manager = GameManager::instance.get())
        actioncam = dynamic_cast<AS_ActionCamera*>(manager->actionCamera.get());
    if (AS_ActionCamera* cam = actioncam.get()) {
        actionPreset = cam->GetPresets();
        if (AS_ActionPreset* preset = actionPreset.get()) preset->Shoot(object());
    }
    if (auto* renderer = object().get<MeshRenderer>()) renderer->setEnabled(true);
}

// --- before its first frame, aimed ---

void AS_Bullet::start() {
    Object& self = object();
    if (auto* source = self.get<AudioSource>()) source->volume = 0;
    initialVelocity = self.forward() * MuzzleVelocity;
    initialDirection = self.forward();
    pointShoot = latestPosition = self.position();
    if (ShotTrace* trace = ShotTrace::instance.get()) trace->recordShot(self);
    RigidBody* body = rigidBodyComp.get();
    if (body) {
        body->setMass(1);
        body->setDrag(0);
        body->setAngularDrag(0);
    }
    hited = firsthited = destroyed = false;
    // The first ray covers the opening FirstRaylength metres before the body has moved. The long
    // look ahead runs only if it misses: a straight ray for a body without gravity, otherwise a
    // predicted arc.
    if (!hitTest(true)) {
        if (body && !body->useGravity())
            straightLookAhead();
        else
            predictTrajectory();
    }
    engine().destroy(&self, LifeTime);
    if (body) body->setVelocity(initialVelocity);
    self.setRotation(lookRotation(initialVelocity));
}

void AS_Bullet::update() {
    // fixedUpdate stores latestPosition as its last act, so this is the distance moved since then;
    // hitTest uses it as the ray length.
    runningmMagnitude = glm::distance(object().position(), latestPosition);
    if (runningmMagnitude <= 0) runningmMagnitude = 0.2f;
}

void AS_Bullet::fixedUpdate() {
    Object& self = object();
    if (RigidBody* body = rigidBodyComp.get()) {
        if (Object* target = targetLocked.get(); target && Homing) {
            // The offset keeps the aim on the point found by the prediction while the target
            // moves. The velocity is replaced outright at MuzzleVelocity, so homing also cancels
            // what gravity added before; the length check avoids normalizing a zero vector.
            const Vec3 to = target->position() + targetLockedOffset - self.position();
            if (glm::length(to) > 1e-4f) body->setVelocity(glm::normalize(to) * MuzzleVelocity);
        }
        body->setVelocity(body->velocity() + WindSpeed * engine().time.fixedDeltaTime());
        // Must come before the ray tests, since rayAhead casts along the bullet's forward axis.
        if (glm::length(body->velocity()) > 1e-4f) self.setRotation(lookRotation(body->velocity()));
    }
    if (!destroyed) {
        hitTest(false);
        if (!hited) rayAhead();
    }
    latestPosition = self.position();
}

// --- hits ---

bool AS_Bullet::ignored(const Object& o) const {
    return &o == &object() || listed(IgnoreTag, o.tag);
}

bool AS_Bullet::seenBefore(const Collider& c) const {
    return std::any_of(hittedList.begin(), hittedList.end(),
                       [&](const Handle<Collider>& h) { return h.get() == &c; });
}

bool AS_Bullet::hitTest(bool firstRay) {
    Object& self = object();
    Vec3 direction = initialDirection, origin = initialPosition;
    float length = FirstRaylength;
    if (!firstRay) {
        const RigidBody* body = rigidBodyComp.get();
        const Vec3 v = body ? body->velocity() : self.forward();
        direction = glm::length(v) > 1e-6f ? glm::normalize(v) : self.forward();
        length = runningmMagnitude;
    }
    // The floor has to apply before origin is derived from length. In flight the ray starts that
    // far behind the bullet and ends at it: with 15 metres moved it covers those 15, with 0.2 it
    // covers 2.
    length = std::max(length, 2.0f);
    if (!firstRay) origin = self.position() - direction * length;

    if (Object* line = lineRenderer.get()) {
        Object* laser = engine().instantiate(*line, origin, lookRotation(direction));
        laser->setLocalScale({1, 1, length});
        laser->name = "laser " + std::to_string(length) + " direction (" + std::to_string(direction.x) +
                      ", " + std::to_string(direction.y) + ", " + std::to_string(direction.z) + ")";
        engine().destroy(laser, 10);
    }

    HitBuffer hits;
    const int n = physics::raycastAll(origin, direction, length, hits);
    std::array<casthit, kMaxRayHits> kept;
    int keptCount = 0;
    for (int i = 0; i < n; ++i) {
        const physics::RaycastHit& h = hits[size_t(i)];
        // Successive rays can overlap, so a collider is recorded on its first accepted hit and
        // skipped from then on; it counts at most once per bullet.
        if (!h.collider || ignored(*h.transform) || seenBefore(*h.collider)) continue;
        hittedList.emplace_back(h.collider);
        kept[size_t(keptCount++)] = {i, glm::distance(initialPosition, h.point), h.transform->name};
    }
    // Only this list is sorted; index still points into hits, which keeps the query's order.
    // Nearer objects are struck first, which matters when HitCountMax cuts the list short.
    std::stable_sort(kept.begin(), kept.begin() + keptCount,
                     [](const casthit& a, const casthit& b) { return a.distance < b.distance; });

    int processed = 0;
    // A condemned bullet still delivers the remaining hits of this ray; HitCountMax is the only
    // limit here. With three colliders kept and hitcount at 8 of 10, the nearest two are
    // processed.
    for (int k = 0; k < keptCount && hitcount < HitCountMax; ++k, ++processed)
        processHit(hits[size_t(kept[size_t(k)].index)], direction, firstRay);
    // Done after the loop so that OnBulletDestroy is called once for the ray, when TargetHited has
    // already had its chance to mark the hit.
    if (processed > 0 && destroyed) {
        if (AS_ActionPreset* preset = actionPreset.get()) preset->OnBulletDestroy();
        engine().destroy(&self, DestroyDuration);
    }
    return processed > 0;
}

void AS_Bullet::processHit(const physics::RaycastHit& hit, const Vec3& direction, bool firstRay) {
    Engine& e = engine();
    Object& struck = *hit.transform;
    (firstRay ? firsthited : hited) = true;
    // Ends homing, which would otherwise pull a bullet that passes through back to this target.
    targetLocked = nullptr;
    if (hit.body) hit.body->addForce(direction * float(HitForce));
    AS_BulletHiter* receiver = receiverOf(hit);

    deliverStrike(struck.root(), receiver);

    Object* impact = nullptr;
    float impactLife = 3;
    // A receiver's own effect replaces the bullet's, lifetime included. A receiver without
    // ParticleHit shows no impact, because the bullet's effect is used only where there is no
    // receiver.
    if (receiver) {
        if (Object* fx = receiver->ParticleHit.get()) {
            impact = e.instantiate(*fx, hit.point, struck.rotation());
            impactLife = receiver->ParticleLifeTime;
        }
        if (Object* flow = receiver->ParticleFlow.get()) {
            Object* trail = e.instantiate(*flow, object().position(), struck.rotation(), &object());
            e.destroy(trail, receiver->ParticleParticleFlowLifeTime);
        }
        // The camera rides only a flight it was told of; the strike itself is delivered above.
        if (AS_ActionPreset* preset = actionPreset.get(); preset && targetdetected)
            preset->TargetHited(*this, *receiver, hit.point);
        receiver->OnHit(hit, *this);
    } else if (Object* fx = ParticleHit.get()) {
        impact = e.instantiate(*fx, hit.point, struck.rotation());
    }

    // Nothing in the game answers these two; they stay for targets that want them.
    struck.sendMessageUpwards(DamageMethodName, float(Damage));
    object().sendMessageUpwards(DoHitMethodName);

    if (impact) {
        impact->setRotation(lookRotation(hit.normal));
        if (ParticleSticky) impact->setParent(&struck);
        e.destroy(impact, impactLife);
    }
    hitcount += 1;
    // With the defaults the first hit condemns the bullet. With DestroyWhenHit off it goes on
    // until its tenth hit or until it strikes an object whose tag is in DestroyerTag.
    if (DestroyWhenHit || hitcount >= HitCountMax || listed(DestroyerTag, struck.tag)) destroyed = true;
    if (ShotTrace* trace = ShotTrace::instance.get(); trace && destroyed)
        trace->bulletStopped(object(), hit.point);
}

// A strike on a live dinosaur is a hit, whichever ray found it and whatever the camera made of
// the flight: damage (a runner falls at once, with or without a receiver), the attack dinosaur's
// run-up, and the shot's record that the rifle settles. A fallen dinosaur takes no more.
bool AS_Bullet::deliverStrike(Object& root, AS_BulletHiter* receiver) {
    auto* dino = root.get<DianosurMoving>();
    if (!dino || dino->dinoDead || dino->health <= 0) return false;
    if (root.tag == tags::kRunning) {
        dino->stopDinoMoving();
    } else if (receiver && (root.tag == tags::kDino || root.tag == tags::kAttack)) {
        dino->dinoHitted(50);
        // Started on the dinosaur, since the bullet is destroyed on the next line; processHit
        // still finishes its work on this bullet.
        if (root.tag == tags::kAttack) dino->startRoutine(dino->dinosurHitted());
        engine().destroy(&object());
    } else {
        return false;
    }
    // passingWatch reads this so that a delivered strike is not ended as a miss.
    struckDinosaur = true;
    if (GameUI* hud = GameUI::instance.get())
        hud->recordStrike(shotNumber, root, receiver ? &receiver->object() : nullptr);
    return true;
}

// --- looking ahead ---

// Every receiver the ray meets, in the order the query gives, that the bullet does not pass by.
template <class F> void AS_Bullet::forEachReceiverAhead(float length, F&& visit) {
    HitBuffer hits;
    const int n = physics::raycastAll(object().position(), object().forward(), length, hits);
    for (int i = 0; i < n; ++i) {
        const physics::RaycastHit& h = hits[size_t(i)];
        AS_BulletHiter* receiver = receiverOf(h);
        // hittedList is neither read nor written here: recording a collider while looking ahead
        // would make hitTest skip the real hit.
        if (h.collider && !ignored(*h.transform) && receiver) visit(*receiver, h.point);
    }
}

void AS_Bullet::straightLookAhead() {
    AS_ActionPreset* preset = actionPreset.get();
    forEachReceiverAhead(DetectorLength, [&](AS_BulletHiter& receiver, const Vec3& point) {
        if (preset) preset->FirstDetected(*this, receiver, point);
    });
}

// Steps of about a metre along the predicted arc.
bool AS_Bullet::predictTrajectory() {
    const float speed = glm::length(initialVelocity);
    if (speed <= 0) return false;
    // The time step is the inverse of the speed: at 790 metres per second a step of 1/790 s is
    // about one metre, and a DetectorLength of 6000 gives 6000 steps. The zero check above keeps
    // this division defined.
    predictFlight(initialPosition, initialVelocity, physics::gravity(), WindSpeed, 1 / speed,
                  int(DetectorLength), predictedFlight_);
    HitBuffer hits;
    const physics::TrailHit found = firstReceiverOnFlight(predictedFlight_, hits);
    if (found.ray < 0) return false;
    AS_ActionPreset* preset = actionPreset.get();
    for (int i = 0; i < found.count; ++i) {
        const physics::RaycastHit& h = hits[size_t(i)];
        AS_BulletHiter* receiver = receiverOf(h);
        // Each pass overwrites the lock, so the last hit of the group is the one homed on. With
        // the receiver at height 1 and the point at 2.5, the offset keeps the aim 1.5 above its
        // position as it moves.
        targetLocked = &receiver->object();
        targetLockedOffset = h.point - receiver->object().position();
        if (preset) preset->FirstDetected(*this, *receiver, h.point);
    }
    return true;
}

void AS_Bullet::rayAhead() {
    AS_ActionPreset* preset = actionPreset.get();
    forEachReceiverAhead(RunningRaylength, [&](AS_BulletHiter& receiver, const Vec3& point) {
        // Lets one detection through per bullet, and none after a first-ray hit. Clearing the lock
        // below ends the homing for the last stretch.
        if (firsthited || targetdetected) return;
        if (preset) preset->TargetDetected(*this, receiver, point);
        targetdetected = true;
        targetLocked = nullptr;
    });
}

void AS_Bullet::inspect(Inspector& in) {
    in.field("ParticleHit", ParticleHit);
    in.field("ParticleSticky", ParticleSticky);
    in.field("Homing", Homing);
    in.field("Damage", Damage);
    in.field("DamageMethodName", DamageMethodName);
    in.field("DoHitMethodName", DoHitMethodName);
    in.field("MuzzleVelocity", MuzzleVelocity);
    in.field("LifeTime", LifeTime);
    in.field("DestroyDuration", DestroyDuration);
    in.field("HitForce", HitForce);
    in.field("HitCountMax", HitCountMax);
    in.field("DestroyWhenHit", DestroyWhenHit);
    in.field("RunningRaylength", RunningRaylength);
    in.field("FirstRaylength", FirstRaylength);
    in.field("DetectorLength", DetectorLength);
    in.field("IgnoreTag", IgnoreTag);
    in.field("DestroyerTag", DestroyerTag);
    in.field("WindSpeed", WindSpeed);
    in.field("lineRenderer", lineRenderer);
    in.field("hited", hited);
    in.field("firsthited", firsthited);
    in.field("destroyed", destroyed);
    in.field("actionPreset", actionPreset);
    in.field("pointShoot", pointShoot);
    in.field("initialPosition", initialPosition);
    in.field("initialVelocity", initialVelocity);
    in.field("initialDirection", initialDirection);
    // Colliders that no longer exist show as empty names, so the list keeps its length.
    std::vector<std::string> struckNames;
    for (const Handle<Collider>& c : hittedList)
        struckNames.push_back(c ? c->object().name : std::string());
    in.field("hittedList", struckNames);
    in.field("targetLocked", targetLocked);
    in.field("targetLockedOffset", targetLockedOffset);
    in.field("rigidBodyComp", rigidBodyComp);
    in.field("actioncam", actioncam);
    in.field("runningmMagnitude", runningmMagnitude);
    in.field("latestPosition", latestPosition);
    in.field("hitcount", hitcount);
    in.field("targetdetected", targetdetected);
    in.field("shotNumber", shotNumber);
    in.field("struckDinosaur", struckDinosaur);
}

} // namespace qt
