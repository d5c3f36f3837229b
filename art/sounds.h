#pragma once
// Every sound of the game, synthesised. Deterministic; each call builds its clip anew, so callers
// that need a sound often keep the clip.

#include "platform/core/mesh_data.h"

namespace qt::art {

PcmClip rifleShot();
PcmClip boltStart();
PcmClip boltEnd();
PcmClip reloadStart();
PcmClip reloadEnd();
PcmClip caseImpact(int variant); // 0..2, brass on rock
PcmClip bulletHitBody();
PcmClip bulletHitGround();
PcmClip dinoRoar();
PcmClip dinoDeath();
PcmClip bigDinoDeath();
PcmClip buttonClick();
PcmClip gameOverMusic();
PcmClip ambience(); // loops without a seam

} // namespace qt::art
