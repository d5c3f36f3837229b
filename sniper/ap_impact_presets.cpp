/*
 * Steers the action camera through the stages of a shot, from firing through detection to the hit.
 * Each stage fetches the camera, gives up when there is none, and sets a place, a field of view
 * and a time request. The detection and hit stages then go straight to the AS_ActionPreset
 * version, past any preset in between, whose camera moves would otherwise replace the ones just
 * made. Several hit stages read the camera's Detected flag, so that an impact already framed is
 * left as it is.
 */
#include "sniper/ap_impact_presets.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "sniper/as_action_camera.h"
#include "sniper/as_bullet.h"
#include "sniper/as_bullet_hiter.h"

namespace qt {

// --- AP_FastHit ---

void AP_FastHit::Shoot(Object& bullet) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    c->FOVTarget = 20;
    c->SetPosition(bullet.position(), false);
}

void AP_FastHit::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    // Slowmotion only sets a goal that update approaches: from 1 the scale goes to 0.75, then
    // 0.625. A camera already in action keeps its present request.
    if (!c->InAction) c->Slowmotion(0.5f, 0.3f);
    AS_ActionPreset::FirstDetected(bullet, receiver, point);
}

void AP_FastHit::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    c->ObjectLookAt = &receiver.object();
    // With Follow off, fixedUpdate no longer rebuilds the camera position from the look-at point,
    // so the place chosen below holds.
    c->Follow = false;
    c->Slowmotion(0.2f, 0.2f);
    c->SetPositionDistance(receiver.object().position(), false);
    c->ActionBullet(2);
    gameLog().info(">>>" + receiver.object().name);
    AS_ActionPreset::TargetDetected(bullet, receiver, point);
}

void AP_FastHit::TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    if (!c->Detected) {
        c->SetPositionDistance(receiver.object().position(), false);
        c->FOVTarget = c->fovTemp;
        c->Follow = false;
        c->ObjectLookAt = nullptr;
    }
    AS_ActionPreset::TargetHited(bullet, receiver, point);
}

// --- AP_HitSlowPreset ---

void AP_HitSlowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    // This point lasts only while ObjectLookAt is empty, since fixedUpdate copies a live object's
    // position over it.
    c->lookAtPosition = point;
    c->Follow = false;
    // The 3 seconds are real ones: at scale 0.02 the game advances about 0.06 s in them.
    c->SlowmotionNow(0.02f, 3);
    c->SetPositionDistance(point, false);
    c->ActionBullet(3);
    c->FOVTarget = 35;
    AS_ActionPreset::TargetDetected(bullet, receiver, point);
}

// The caller must have checked cam() already, as the pointer is used here without a test.
void AP_HitSlowPreset::showUnseenImpact(const Vec3& point, float timeScale, float duration) {
    AS_ActionCamera* c = cam();
    c->SetPositionDistance(point, false);
    c->ActionBullet(3);
    c->SlowmotionNow(timeScale, duration);
    c->Follow = false;
    c->ObjectLookAt = nullptr;
}

void AP_HitSlowPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    if (!c->Detected) showUnseenImpact(point, 0.03f, 2);
    AS_ActionPreset::TargetHited(bullet, receiver, point);
}

// --- AP_SlowHitPreset ---

void AP_SlowHitPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    if (!c->Detected) showUnseenImpact(point, 0.01f, 3);
    AS_ActionPreset::TargetHited(bullet, receiver, point);
}

// --- AP_Slowmotion ---

void AP_Slowmotion::Shoot(Object& /*bullet*/) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    c->ObjectLookAt = nullptr;
    // Cleared so that FirstDetected also acts on this bullet when the previous shot's camera
    // window is still open.
    c->InAction = false;
    c->Follow = false;
    c->FOVTarget = 20;
}

void AP_Slowmotion::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    if (!c->InAction) {
        c->Follow = true;
        const Object& b = bullet.object();
        c->SetPosition(b.position() + b.right() * ZoomMulti - b.forward() * 2.0f * ZoomMulti, false);
        c->Slowmotion(0.1f, 1);
    }
    AS_ActionPreset::FirstDetected(bullet, receiver, point);
}

void AP_Slowmotion::TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    // Ends the camera's part only; the time request runs out in its own window.
    c->ClearTarget();
    c->FOVTarget = c->fovTemp;
    AS_ActionPreset::TargetHited(bullet, receiver, point);
}

} // namespace qt
