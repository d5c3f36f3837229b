#include "scenes/world/world_sounds.h"

#include "art/sounds.h"

namespace qt::world {

namespace {
// Named after the art that made it, so dumps tell which sound a source holds.
AudioClip share(const char* name, PcmClip clip) {
    clip.name = name;
    return std::make_shared<const PcmClip>(std::move(clip));
}
} // namespace

const WorldSounds& worldSounds() {
    static const WorldSounds sounds{share("rifleShot", art::rifleShot()),
                                    share("boltStart", art::boltStart()),
                                    share("boltEnd", art::boltEnd()),
                                    share("reloadStart", art::reloadStart()),
                                    share("reloadEnd", art::reloadEnd()),
                                    {share("caseImpact0", art::caseImpact(0)),
                                     share("caseImpact1", art::caseImpact(1)),
                                     share("caseImpact2", art::caseImpact(2))},
                                    share("bulletHitBody", art::bulletHitBody()),
                                    share("bulletHitGround", art::bulletHitGround()),
                                    share("dinoRoar", art::dinoRoar()),
                                    share("dinoDeath", art::dinoDeath()),
                                    share("bigDinoDeath", art::bigDinoDeath()),
                                    share("buttonClick", art::buttonClick()),
                                    share("gameOverMusic", art::gameOverMusic()),
                                    share("ambience", art::ambience())};
    return sounds;
}

} // namespace qt::world
