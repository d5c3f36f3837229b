#pragma once
// The game's sounds, synthesised once per run on worker threads and shared by every scene that
// plays them.

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

#include <array>
#include <string>

namespace qt::world {

struct WorldSounds {
    AudioClip rifleShot, boltStart, boltEnd, reloadStart, reloadEnd;
    std::array<AudioClip, 3> caseImpacts;
    AudioClip bulletHitBody, bulletHitGround;
    AudioClip roar, death, bigDeath;
    AudioClip buttonClick, gameOverMusic, ambience;
};

// Starts synthesising every sound on worker threads (once per run; later calls do nothing), or
// reading them from the art cache in `dataDir` (empty: no cache), which a fresh synthesis fills.
void startWorldSounds(const std::string& dataDir);
// All of them, started first (without a cache) if nobody has; waits for what is still in the
// making. A cache file that could not be used or written is logged to `log`. Main thread only.
const WorldSounds& worldSounds(Log& log);
// Waits only for the menu's own: `buttonClick` and `ambience`. Read the others through worldSounds().
const WorldSounds& menuSounds(Log& log);

} // namespace qt::world
