#pragma once
// The game's shot preset: rides beside the bullet in slow motion once it is known to be headed
// for a target and watches the impact. The hit itself is the bullet's to deliver.

#include "sniper/as_action_preset.h"

namespace qt {

class AP_BulletFollowPreset : public AS_ActionPreset {
    QT_COMPONENT(AP_BulletFollowPreset)
    bool detected = false; // the first-detection step ran for this shot

    void inspect(Inspector& in) override;

    void Shoot(Object& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point) override;
};

} // namespace qt
