#include "sniper/ap_bullet_follow_preset.h"

#include "base/singleton.h"
#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_tags.h"
#include "game/game_manager.h"
#include "game/player_settings.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "sniper/as_action_camera.h"
#include "sniper/as_bullet.h"
#include "sniper/as_bullet_hiter.h"

namespace qt {

namespace {

// Beside and a little behind the bullet.
Vec3 besideBullet(const Object& bullet, float distance) {
    // Equal offsets to the right and backwards put the camera at 45 degrees behind the bullet: a
    // distance of 2 gives about 2.8 from it.
    return bullet.position() + bullet.right() * distance - bullet.forward() * distance;
}

// Whether a hit on this receiver brings its dinosaur down: a runner falls at the first hit, the
// others lose 50 health a hit.
bool killsOnHit(const AS_BulletHiter& receiver) {
    const Object* root = receiver.RootObject.get();
    if (!root) return false;
    if (root->tag == tags::kRunning) return true;
    const auto* dino = root->get<DianosurMoving>();
    return dino && (root->tag == tags::kDino || root->tag == tags::kAttack) && dino->health - 50 <= 0;
}

} // namespace

void AP_BulletFollowPreset::Shoot(Object& bullet) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    // Cleared for each shot, so that an earlier shot's detection cannot make this one deliver
    // damage.
    detected = false;
    // Only Always decides now. KillShotsOnly has to wait for FirstDetected, where the receiver is
    // known.
    c->viewThisShot = BulletTimeCamera(c->bulletTimeCamera) == BulletTimeCamera::Always;
    c->FOVTarget = 20;
    c->InAction = false;
    c->ObjectLookAt = &bullet;
    c->SetPosition(bullet.position(), false); // the view is not taken yet
}

void AP_BulletFollowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    instanceOf<GameManager>().bulletMovement(); // held until the rifle's bolt completes
    // With InAction already set, the camera setup is skipped and `detected` keeps its value.
    if (!c->InAction) {
        if (BulletTimeCamera(c->bulletTimeCamera) == BulletTimeCamera::KillShotsOnly)
            c->viewThisShot = killsOnHit(receiver);
        c->ObjectLookAt = &bullet.object();
        c->Follow = true;
        c->ActionBullet(10);
        c->SlowmotionNow(0.5f, 3);
        c->LengthMult = 0.2f;
        c->SetPosition(besideBullet(bullet.object(), ZoomMulti), c->Detected);
        detected = true;
    }
    AS_ActionPreset::FirstDetected(bullet, receiver, point);
}

void AP_BulletFollowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    if (!c->HitTarget) {
        gameLog().info("Target Detected in Action Preset");
        c->Follow = true;
        c->ActionBullet(10);
        c->Slowmotion(0.1f, 10);
        c->LengthMult = 0.2f;
        c->SetPosition(besideBullet(bullet.object(), ZoomMulti), c->Detected);
    }
    AS_ActionPreset::TargetDetected(bullet, receiver, point);
}

// The bullet has already delivered the strike; this only decides what the camera shows of it.
void AP_BulletFollowPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    AS_ActionCamera* c = cam();
    if (!c) return;
    if (detected) {
        // A hit the camera saw coming: normal speed at once, hold on the impact for 2 s.
        c->ActionBullet(2);
        c->ObjectLookAt = nullptr;
        c->SlowmotionNow(1, 2);
        c->Follow = false;
        c->SetPosition(c->object().position(), c->Detected);
        c->FOVTarget = c->fovTemp;
    } else {
        // Seen only in flight: a glimpse of the impact, then the view comes back.
        if (!bullet.struckDinosaur) gameLog().info("Missed");
        c->FOVTarget = 20;
        c->ActionBullet(0); // over by the next frame: the view comes back then
        c->ObjectLookAt = nullptr;
        c->SlowmotionNow(1, 0.1f);
        c->Follow = false;
        c->SetPosition(point - bullet.object().forward() * 5.0f * ZoomMulti, false);
        c->lookAtPosition = point;
    }
    AS_ActionPreset::TargetHited(bullet, receiver, point);
}

void AP_BulletFollowPreset::inspect(Inspector& in) {
    AS_ActionPreset::inspect(in);
    in.field("detected", detected);
}

} // namespace qt
