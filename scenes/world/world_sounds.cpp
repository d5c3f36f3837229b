#include "scenes/world/world_sounds.h"

#include "art/art_version.h"
#include "art/sounds.h"
#include "scenes/world/art_cache.h"

#include <future>
#include <mutex>
#include <utility>
#include <vector>

namespace qt::world {

namespace {

// Every clip's slot under the name dumps show, in the cache file's order: the menu's first.
std::vector<std::pair<const char*, AudioClip*>> slots(WorldSounds& s) {
    return {{"buttonClick", &s.buttonClick},
            {"ambience", &s.ambience},
            {"gameOverMusic", &s.gameOverMusic},
            {"rifleShot", &s.rifleShot},
            {"boltStart", &s.boltStart},
            {"boltEnd", &s.boltEnd},
            {"reloadStart", &s.reloadStart},
            {"reloadEnd", &s.reloadEnd},
            {"caseImpact0", &s.caseImpacts[0]},
            {"caseImpact1", &s.caseImpacts[1]},
            {"caseImpact2", &s.caseImpacts[2]},
            {"bulletHitBody", &s.bulletHitBody},
            {"bulletHitGround", &s.bulletHitGround},
            {"dinoRoar", &s.roar},
            {"dinoDeath", &s.death},
            {"bigDinoDeath", &s.bigDeath}};
}

struct SoundsInTheMaking {
    WorldSounds sounds;
    std::string cachePath;
    bool cached = false;             // every clip came from the cache
    std::string readNote, writeNote; // for the log, each written by one job
    std::shared_future<void> menu;   // the cache read, or else the menu's click and ambience
    std::future<void> music, others; // the others also write the cache after a fresh synthesis
};

SoundsInTheMaking& making() {
    static SoundsInTheMaking m;
    return m;
}

std::once_flag started;

// Named after the art that made it, so dumps tell which sound a source holds.
AudioClip share(const char* name, PcmClip clip) {
    clip.name = name;
    return std::make_shared<const PcmClip>(std::move(clip));
}

// Every clip from the cache, when it holds this version's clips under the same names.
bool readCache(SoundsInTheMaking& m) {
    if (m.cachePath.empty()) return false;
    std::vector<PcmClip> clips;
    std::string why;
    ArtCacheRead read = readCachedClips(m.cachePath, art::kGeneratorVersion, clips, why);
    const auto all = slots(m.sounds);
    if (read == ArtCacheRead::Loaded) {
        bool same = clips.size() == all.size();
        for (std::size_t i = 0; same && i < clips.size(); ++i)
            same = clips[i].name == all[i].first;
        if (!same) read = ArtCacheRead::Stale;
    }
    if (read != ArtCacheRead::Loaded) {
        m.readNote = artCacheNote(m.cachePath, read, why);
        return false;
    }
    for (std::size_t i = 0; i < clips.size(); ++i)
        *all[i].second = share(all[i].first, std::move(clips[i]));
    return true;
}

void writeCache(SoundsInTheMaking& m) {
    if (m.cachePath.empty()) return;
    std::vector<const PcmClip*> clips;
    for (const auto& [name, clip] : slots(m.sounds))
        clips.push_back(clip->get());
    if (const std::string error = writeCachedClips(m.cachePath, art::kGeneratorVersion, clips);
        !error.empty())
        m.writeNote = "art cache: cannot write " + m.cachePath + " (" + error + ")";
}

void await(std::future<void>& job) {
    if (job.valid()) job.get();
}

void logNote(std::string& note, Log& log) {
    if (!note.empty()) log.error(note);
    note.clear();
}

} // namespace

void startWorldSounds(const std::string& dataDir) {
    std::call_once(started, [&] {
        SoundsInTheMaking& m = making();
        m.cachePath = artCachePath(dataDir, "sounds.bin");
        WorldSounds& s = m.sounds;
        m.menu = std::async(std::launch::async, [&m, &s] {
                     if ((m.cached = readCache(m))) return;
                     s.buttonClick = share("buttonClick", art::buttonClick());
                     s.ambience = share("ambience", art::ambience());
                 }).share();
        // The music alone takes about as long as all the others together: two jobs.
        m.music = std::async(std::launch::async, [&m, &s] {
            m.menu.wait();
            if (!m.cached) s.gameOverMusic = share("gameOverMusic", art::gameOverMusic());
        });
        m.others = std::async(std::launch::async, [&m, &s] {
            m.menu.wait();
            if (m.cached) return;
            s.rifleShot = share("rifleShot", art::rifleShot());
            s.boltStart = share("boltStart", art::boltStart());
            s.boltEnd = share("boltEnd", art::boltEnd());
            s.reloadStart = share("reloadStart", art::reloadStart());
            s.reloadEnd = share("reloadEnd", art::reloadEnd());
            for (int i = 0; i < 3; ++i)
                s.caseImpacts[size_t(i)] = share(i == 0   ? "caseImpact0"
                                                 : i == 1 ? "caseImpact1"
                                                          : "caseImpact2",
                                                 art::caseImpact(i));
            s.bulletHitBody = share("bulletHitBody", art::bulletHitBody());
            s.bulletHitGround = share("bulletHitGround", art::bulletHitGround());
            s.roar = share("dinoRoar", art::dinoRoar());
            s.death = share("dinoDeath", art::dinoDeath());
            s.bigDeath = share("bigDinoDeath", art::bigDinoDeath());
            m.music.wait();
            writeCache(m);
        });
    });
}

const WorldSounds& menuSounds(Log& log) {
    startWorldSounds("");
    SoundsInTheMaking& m = making();
    m.menu.get();
    logNote(m.readNote, log);
    return m.sounds;
}

const WorldSounds& worldSounds(Log& log) {
    SoundsInTheMaking& m = making();
    menuSounds(log);
    await(m.others); // waits for the music itself
    await(m.music);
    logNote(m.writeNote, log);
    return m.sounds;
}

} // namespace qt::world
