#include "scenes/world/world_sounds.h"

#include "art/sounds.h"

namespace qt::world {

namespace {
AudioClip share(PcmClip clip) {
    return std::make_shared<const PcmClip>(std::move(clip));
}
} // namespace

const WorldSounds& worldSounds() {
    static const WorldSounds sounds{
        share(art::rifleShot()),
        share(art::boltStart()),
        share(art::boltEnd()),
        share(art::reloadStart()),
        share(art::reloadEnd()),
        {share(art::caseImpact(0)), share(art::caseImpact(1)), share(art::caseImpact(2))},
        share(art::bulletHitBody()),
        share(art::bulletHitGround()),
        share(art::dinoRoar()),
        share(art::dinoDeath()),
        share(art::bigDinoDeath()),
        share(art::buttonClick()),
        share(art::gameOverMusic()),
        share(art::ambience())};
    return sounds;
}

} // namespace qt::world
