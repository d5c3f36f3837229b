#pragma once
// The player's own settings: aiming comfort, the bullet-time camera, frame rate, graphics, volumes
// and the shot trace. Each lives under a key of its own in the preference store; a missing key
// is the default, so a player who never opens the settings plays the game as designed.

#include <cstdint>
#include <string>

namespace qt {

class Log;
class Prefs;

enum class BulletTimeCamera : std::int32_t { Always = 0, KillShotsOnly = 1, Off = 2 };
enum class GraphicsPreset : std::int32_t { Low = 0, Medium = 1, High = 2 };

struct PlayerSettings {
    std::int32_t lookSensitivity = 100;   // percent of the designed look speed, 25..300
    std::int32_t scopedSensitivity = 100; // percent of the scope-step-scaled speed, 25..300
    bool invertLook = false;              // a drag upward looks down
    bool leftHanded = false;              // fire and zoom controls on the left
    std::int32_t bulletTimeCamera = std::int32_t(BulletTimeCamera::Always);
    std::int32_t frameRateCap = 0; // frames per second: 0 the display's own rate, 30, 60 or 120
    std::int32_t graphicsPreset = std::int32_t(GraphicsPreset::High);
    std::int32_t soundVolume = 100; // percent
    std::int32_t musicVolume = 100; // percent
    bool shotTrace = false;         // replay a missed shot's path in the world
    std::int32_t spottingAid = 0;   // marks over dinosaurs new in view: 0 the first rounds, 1 always, 2 never

    // Out-of-range stored values are logged and read as the default.
    static PlayerSettings load(const Prefs& prefs, Log& log);
    // Writes the settings that differ from `before` (what was loaded), so a setting the player
    // left alone keeps whatever the store holds for it.
    void save(Prefs& prefs, const PlayerSettings& before) const;
};

// What a graphics preset draws.
struct GraphicsDetail {
    int shadowMapSize;        // texels per side of the sun's shadow map
    float vegetationDensity;  // share of the grass tufts placed, 0..1
    float drawDistance;       // metres: the view camera's far plane
    float renderScale;        // the 3D scene's pixels per window pixel along each side, 0.5..1
    int shadowFilterTaps;     // shadow map reads per lit pixel, 4 or 1
    float terrainErrorPixels; // screen pixels a coarser terrain level may stray from the full one
};
GraphicsDetail graphicsDetail(GraphicsPreset preset);

namespace keys {
inline constexpr const char* kLookSensitivity = "LookSensitivity";
inline constexpr const char* kScopedSensitivity = "ScopedSensitivity";
inline constexpr const char* kInvertLook = "InvertLook";
inline constexpr const char* kLeftHanded = "LeftHanded";
inline constexpr const char* kBulletTimeCamera = "BulletTimeCamera";
inline constexpr const char* kFrameRateCap = "FrameRateCap";
inline constexpr const char* kGraphicsPreset = "GraphicsPreset";
inline constexpr const char* kSoundVolume = "SoundVolume";
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kShotTrace = "ShotTrace";
inline constexpr const char* kSpottingAid = "SpottingAid";
} // namespace keys

} // namespace qt
