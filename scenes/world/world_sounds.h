#pragma once
// The game's sounds, synthesised once per run on worker threads and shared by every scene that
// plays them.

#include "platform/audio/audio_clip.h"

#include <array>

namespace qt::world {

struct WorldSounds {
    AudioClip rifleShot, boltStart, boltEnd, reloadStart, reloadEnd;
    std::array<AudioClip, 3> caseImpacts;
    AudioClip bulletHitBody, bulletHitGround;
    AudioClip roar, death, bigDeath;
    AudioClip buttonClick, gameOverMusic, ambience;
};

// Starts synthesising every sound on worker threads (once per run; later calls do nothing).
void startWorldSounds();
// All of them, started first if nobody has; waits for what is still in the making. Main thread only.
const WorldSounds& worldSounds();
// Waits only for the menu's own: `buttonClick` and `ambience`. Read the others through worldSounds().
const WorldSounds& menuSounds();

} // namespace qt::world
