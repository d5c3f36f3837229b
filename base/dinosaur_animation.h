#pragma once
// A dinosaur's animator as its clips (art/), its controller (scenes/world/) and its behaviour
// (dinosaurs/) share it: the integer parameter "State" picks one clip per value.

namespace qt::dino_anim {

inline constexpr const char* kState = "State";

// The values of "State".
inline constexpr int kDefault = 0; // before the behaviour sets one: the walk
inline constexpr int kWalk = 1;
inline constexpr int kStand = 2;
inline constexpr int kRun = 3;
inline constexpr int kAttack = 4;
inline constexpr int kFallLeft = 5;
inline constexpr int kFallRight = 6;
inline constexpr int kHit = 7;
inline constexpr int kStateCount = 8;

// The hit clip's length, which the behaviour's hit reaction lasts.
inline constexpr float kHitReactionSeconds = 0.63f;

} // namespace qt::dino_anim
