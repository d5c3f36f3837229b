#include "scenes/world/world_sounds.h"

#include "art/sounds.h"

#include <future>
#include <mutex>
#include <vector>

namespace qt::world {

namespace {

struct SoundsInTheMaking {
    WorldSounds sounds;
    std::future<void> menu; // the menu's ambience and click
    std::vector<std::future<void>> others;
};

SoundsInTheMaking& making() {
    static SoundsInTheMaking m;
    return m;
}

std::once_flag started;
constexpr const char* kCaseImpactNames[3] = {"caseImpact0", "caseImpact1", "caseImpact2"};

// Named after the art that made it, so dumps tell which sound a source holds.
AudioClip share(const char* name, PcmClip clip) {
    clip.name = name;
    return std::make_shared<const PcmClip>(std::move(clip));
}

void await(std::future<void>& job) {
    if (job.valid()) job.get();
}

} // namespace

void startWorldSounds() {
    std::call_once(started, [] {
        SoundsInTheMaking& m = making();
        WorldSounds& s = m.sounds;
        m.menu = std::async(std::launch::async, [&s] {
            s.buttonClick = share("buttonClick", art::buttonClick());
            s.ambience = share("ambience", art::ambience());
        });
        // The music alone takes about as long as all the others together: two jobs.
        m.others.push_back(std::async(
            std::launch::async, [&s] { s.gameOverMusic = share("gameOverMusic", art::gameOverMusic()); }));
        m.others.push_back(std::async(std::launch::async, [&s] {
            s.rifleShot = share("rifleShot", art::rifleShot());
            s.boltStart = share("boltStart", art::boltStart());
            s.boltEnd = share("boltEnd", art::boltEnd());
            s.reloadStart = share("reloadStart", art::reloadStart());
            s.reloadEnd = share("reloadEnd", art::reloadEnd());
            for (int i = 0; i < 3; ++i)
                s.caseImpacts[size_t(i)] = share(kCaseImpactNames[i], art::caseImpact(i));
            s.bulletHitBody = share("bulletHitBody", art::bulletHitBody());
            s.bulletHitGround = share("bulletHitGround", art::bulletHitGround());
            s.roar = share("dinoRoar", art::dinoRoar());
            s.death = share("dinoDeath", art::dinoDeath());
            s.bigDeath = share("bigDinoDeath", art::bigDinoDeath());
        }));
    });
}

const WorldSounds& menuSounds() {
    startWorldSounds();
    SoundsInTheMaking& m = making();
    await(m.menu);
    return m.sounds;
}

const WorldSounds& worldSounds() {
    SoundsInTheMaking& m = making();
    menuSounds();
    for (auto& job : m.others)
        await(job);
    return m.sounds;
}

} // namespace qt::world
