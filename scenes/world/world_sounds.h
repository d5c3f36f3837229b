#pragma once
// The game's sounds, synthesised once per run and shared by every scene that plays them.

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

const WorldSounds& worldSounds();

} // namespace qt::world
