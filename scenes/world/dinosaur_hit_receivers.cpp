// The hit receivers on a dinosaur template's colliders: the body's capsule and the head's sphere,
// each with the blood spray and the impact sound.
#include "platform/core/engine.h"
#include "scenes/world/world_parts.h"
#include "scenes/world/world_sounds.h"
#include "sniper/as_bullet_hiter.h"

namespace qt::world {

namespace {

void dressReceiver(AS_BulletHiter& receiver, Object& root, const Effects& fx) {
    receiver.RootObject = &root;
    receiver.ParticleHit = fx.bloodSpray;
    receiver.ParticleLifeTime = 2;
    receiver.Sounds = {worldSounds(root.engine().log).bulletHitBody};
}

} // namespace

void addHitReceivers(Object& dinosaur, const Effects& fx) {
    const HitZones zones = hitZones(dinosaur);
    if (zones.body) dressReceiver(*zones.body->add<Hit_Body>(), dinosaur, fx);
    if (zones.head) dressReceiver(*zones.head->add<Hit_Head>(), dinosaur, fx);
}

} // namespace qt::world
