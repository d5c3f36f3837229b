/*
 * Answers a bullet's hit on a collider with a wound effect, a sound and, for damage zones, lost
 * hit points. AS_Bullet calls OnHit; the zone versions do their own part and then call the base,
 * which places the wound. AddAudio puts the sound on an object of its own, where AS_SoundOnHit
 * picks a clip and plays it.
 */
#include "sniper/as_bullet_hiter.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/random.h"
#include "sniper/as_bullet.h"
#include "sniper/damage_manager.h"

#include <algorithm>

namespace qt {

namespace {

// Follows slow motion down to half pitch: a time scale of 0.1 gives 0.5, while 0.8 gives 0.8.
float pitchForTimeScale() {
    return std::max(0.5f, gameTime().timeScale());
}

} // namespace

void AS_BulletHiter::awake() {
    if (!RootObject) RootObject = &object().root();
}

void AS_BulletHiter::OnHit(const physics::RaycastHit& hit, AS_Bullet& bullet) {
    Object* decay = DecayFX.get();
    if (!decay) return;
    Object* wound = engine().instantiate(*decay, hit.point, Quat(1, 0, 0, 0));
    // Tilts the wound slightly below the line of flight: a level shot along z gives (0, -0.2, 1),
    // about 11 degrees down.
    wound->setRotation(lookRotation(bullet.object().forward() - Vec3(0, 0.2f, 0)));
    engine().destroy(wound, DecayDuration);
}

void AS_BulletHiter::AddAudio(const Vec3& point) {
    Engine& e = engine();
    Object* sound = e.createObject("SoundHit");
    sound->setPosition(point);
    sound->add<AudioSource>()->spatial = true;
    sound->add<AS_SoundOnHit>()->Sounds = Sounds;
    e.destroy(sound, 3);
}

void AS_BulletHiter::inspect(Inspector& in) {
    in.field("ParticleHit", ParticleHit);
    in.field("ParticleFlow", ParticleFlow);
    in.field("ParticleLifeTime", ParticleLifeTime);
    in.field("ParticleParticleFlowLifeTime", ParticleParticleFlowLifeTime);
    in.field("RootObject", RootObject);
    in.field("DecayFX", DecayFX);
    in.field("DecayDuration", DecayDuration);
    int sounds = int(Sounds.size());
    in.field("Sounds", sounds);
}

void Hit_Normal::OnHit(const physics::RaycastHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body::start() {
    // A receiver assigned beforehand is kept; the search relies on the base awake having filled
    // RootObject.
    if (!damageManage && RootObject) damageManage = RootObject->get<DamageManager>();
}

void Hit_Body::OnHit(const physics::RaycastHit& hit, AS_Bullet& bullet) {
    // The product is cut to a whole number: damage 10 gives 30 with a multiplier of 3, and 2 with
    // 0.25.
    if (DamageManager* damage = damageManage.get())
        damage->ApplyDamage(int(DamageMult * float(bullet.Damage)),
                            bullet.object().forward() * float(bullet.HitForce),
                            glm::distance(bullet.pointShoot, hit.point), Suffix);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body::inspect(Inspector& in) {
    AS_BulletHiter::inspect(in);
    in.field("Suffix", Suffix);
    in.field("DamageMult", DamageMult);
    in.field("damageManage", damageManage);
}

void AS_SoundOnHit::start() {
    AudioSource* source = object().get<AudioSource>();
    if (Sounds.empty() || !source) return;
    source->pitch = pitchForTimeScale();
    source->setClip(Sounds[size_t(engine().random.range(0, int(Sounds.size())))]);
    source->play();
}

void AS_SoundOnHit::update() {
    // Repeated each frame because the time scale can change while the clip plays.
    if (AudioSource* source = object().get<AudioSource>()) source->pitch = pitchForTimeScale();
}

} // namespace qt
