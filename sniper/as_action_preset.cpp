/*
 * Passes the bullet's flight events to the action camera as flags, and releases the camera when a
 * shot misses. FirstDetected starts passingWatch, which follows the distance to the receiver frame
 * by frame and calls OnBulletDestroy once the bullet has gone by without striking a dinosaur.
 * OnBulletDestroy does nothing after TargetHited has set HitTarget, so a recorded hit keeps its
 * camera.
 */
#include "sniper/as_action_preset.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "sniper/as_action_camera.h"
#include "sniper/as_bullet.h"
#include "sniper/as_bullet_hiter.h"

#include <string>

namespace qt {

void AS_ActionPreset::Initialize() {
    const std::vector<AS_ActionCamera*> found = engine().findAll<AS_ActionCamera>();
    // Null when the scene has no action camera; cam() then returns null and the event methods do
    // nothing.
    ActionCam = found.empty() ? nullptr : found.front();
}

void AS_ActionPreset::Shoot(Object& /*bullet*/) {}

void AS_ActionPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& /*point*/) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    c->Detected = true;
    startRoutine(passingWatch(&bullet, receiver.object().position()));
}

void AS_ActionPreset::TargetDetected(AS_Bullet&, AS_BulletHiter&, const Vec3&) {
    if (AS_ActionCamera* c = cam()) c->Detected = true;
}

void AS_ActionPreset::TargetHited(AS_Bullet&, AS_BulletHiter&, const Vec3&) {
    if (AS_ActionCamera* c = cam()) c->HitTarget = true;
}

void AS_ActionPreset::OnBulletDestroy() {
    AS_ActionCamera* c = cam();
    if (!c || c->HitTarget) return;
    c->ClearTarget();
    c->timeSetByASK = true;
    c->timeScaleTarget = 1;
}

Routine AS_ActionPreset::passingWatch(Handle<AS_Bullet> bullet, Vec3 targetPosition) {
    float current = glm::distance(bullet->object().position(), targetPosition), previous = current;
    // Equal values let the first pass in, and growth ends the loop: distances 30, 14, 3, 9 stop it
    // with previous 3 and current 9.
    while (current <= previous) {
        co_await wait::nextFrame();
        if (!bullet) co_return; // removed before it passed: nothing to report
        previous = current;
        current = glm::distance(bullet->object().position(), targetPosition);
    }
    engine().log.info("Bullet crossed Pre" + std::to_string(previous) + "Current" + std::to_string(current));
    co_await wait::seconds(0.05f);
    // Gone meanwhile: a dinosaur hit removes its bullet at once.
    if (bullet && !bullet->struckDinosaur) {
        engine().log.info("Onbullet Destroy Passed");
        OnBulletDestroy();
    }
    co_await wait::nextFrame();
}

void AS_ActionPreset::inspect(Inspector& in) {
    in.field("ActionCam", ActionCam);
    in.field("ZoomMulti", ZoomMulti);
}

} // namespace qt
