#pragma once
// Presets that show the impact rather than the flight: they slow time as the bullet nears its
// target and place the camera at a distance from the target or the impact point. None of them
// informs the HUD or the dinosaurs. Each refines the one before it.

#include "sniper/as_action_preset.h"

namespace qt {

// A quick look at the struck receiver.
class AP_FastHit : public AS_ActionPreset {
    QT_COMPONENT(AP_FastHit)
    void Shoot(Object& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
};

// Nearly frozen time at the point the bullet is about to strike.
class AP_HitSlowPreset : public AP_FastHit {
    QT_COMPONENT(AP_HitSlowPreset)
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;

  protected:
    // The impact seen unannounced: the camera jumps to it and time nearly stops.
    void showUnseenImpact(const Vec3& point, float timeScale, float duration);
};

// As above, and slower still on an unannounced impact.
class AP_SlowHitPreset : public AP_HitSlowPreset {
    QT_COMPONENT(AP_SlowHitPreset)
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
};

// Only slows time; never takes the view.
class AP_Slowmotion : public AS_ActionPreset {
    QT_COMPONENT(AP_Slowmotion)
    void Shoot(Object& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
};

} // namespace qt
