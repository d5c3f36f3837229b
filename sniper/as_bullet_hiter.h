#pragma once
// Hit receivers on a target's colliders: what a bullet dispatches a hit to. The base leaves a
// wound effect; the zones add the impact sound and, on a target with a damage receiver, damage.

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/physics/physics.h"

#include <vector>

namespace qt {

class AS_Bullet;
class DamageManager;

class AS_BulletHiter : public Behaviour {
    QT_COMPONENT(AS_BulletHiter)
    Handle<Object> ParticleHit;  // impact effect, used instead of the bullet's
    Handle<Object> ParticleFlow; // effect attached to the bullet from the hit on
    float ParticleLifeTime = 5;
    float ParticleParticleFlowLifeTime = 5;
    Handle<Object> RootObject; // the target as a whole; the collider's root when not set
    Handle<Object> DecayFX;    // effect left at the wound
    float DecayDuration = 10;
    std::vector<AudioClip> Sounds; // impact sounds

    void awake() override;
    void inspect(Inspector& in) override;

    virtual void OnHit(const physics::RaycastHit& hit, AS_Bullet& bullet);
    void AddAudio(const Vec3& point);
};

class Hit_Normal : public AS_BulletHiter {
    QT_COMPONENT(Hit_Normal)
    void OnHit(const physics::RaycastHit& hit, AS_Bullet& bullet) override;
};

// A zone of a target that takes damage: body and head differ only in their defaults.
class Hit_Body : public AS_BulletHiter {
    QT_COMPONENT(Hit_Body)
    int Suffix = 0;
    float DamageMult = 1;
    Handle<DamageManager> damageManage;

    void start() override;
    void inspect(Inspector& in) override;
    void OnHit(const physics::RaycastHit& hit, AS_Bullet& bullet) override;
};

class Hit_Head : public Hit_Body {
    QT_COMPONENT(Hit_Head)
    Hit_Head() {
        Suffix = 2;
        DamageMult = 3;
    }
};

// The sound of one impact, heard at its point; its pitch follows bullet time.
class AS_SoundOnHit : public Behaviour {
    QT_COMPONENT(AS_SoundOnHit)
    std::vector<AudioClip> Sounds;

    void start() override;
    void update() override;
};

} // namespace qt
