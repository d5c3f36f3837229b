#pragma once
// The dinosaur kinds are the tags of a dinosaur's root.

#include <string>

namespace qt::tags {

inline constexpr const char* kDino = "Dino";       // normal Hunt dinosaur: walks a path and leaves
inline constexpr const char* kAttack = "Attack";   // Hunt attack dinosaur: charges the player
inline constexpr const char* kRunning = "Running"; // Survive runner: charges the player

// The kinds whose path ends at the player: they run up their last stretch and attack.
inline bool chargesPlayer(const std::string& tag) {
    return tag == kAttack || tag == kRunning;
}

} // namespace qt::tags
