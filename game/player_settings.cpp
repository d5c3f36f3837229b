/*
 * Moves the player's settings between PlayerSettings and the preference store by way of one table
 * of keys and limits. Loading starts from the defaults and replaces a field only when its key
 * exists and its value fits; saving walks the same table and writes the fields that changed. Both
 * work on Stored, where every setting is a 32-bit integer, so one kind of member pointer reaches
 * them all. The graphics figures are chosen separately, without the store.
 */
#include "game/player_settings.h"

#include "platform/core/log.h"
#include "platform/core/prefs.h"

#include <algorithm>
#include <initializer_list>

namespace qt {

namespace {

struct Stored {
    std::int32_t lookSensitivity, scopedSensitivity, invertLook, leftHanded, bulletTimeCamera, frameRateCap,
        graphics, soundVolume, musicVolume, shotTrace, spottingAid;
};

// Filled by position, so the order must match Stored's declaration. All its members share one
// type: a swapped pair would still compile and save one setting under another's key.
Stored toStored(const PlayerSettings& s) {
    return {s.lookSensitivity,  s.scopedSensitivity, s.invertLook,     s.leftHanded,
            s.bulletTimeCamera, s.frameRateCap,      s.graphicsPreset, s.soundVolume,
            s.musicVolume,      s.shotTrace,         s.spottingAid};
}

PlayerSettings fromStored(const Stored& v) {
    PlayerSettings s;
    s.lookSensitivity = v.lookSensitivity;
    s.scopedSensitivity = v.scopedSensitivity;
    s.invertLook = v.invertLook != 0;
    s.leftHanded = v.leftHanded != 0;
    s.bulletTimeCamera = v.bulletTimeCamera;
    s.frameRateCap = v.frameRateCap;
    s.graphicsPreset = v.graphics;
    s.soundVolume = v.soundVolume;
    s.musicVolume = v.musicVolume;
    s.shotTrace = v.shotTrace != 0;
    s.spottingAid = v.spottingAid;
    return s;
}

struct Field {
    const char* key;
    std::int32_t Stored::*member;
    std::initializer_list<std::int32_t> allowed; // empty: any value in [min, max]
    std::int32_t min, max;
};

// A setting without a row here is neither loaded nor saved, even if Stored and both conversions
// carry it.
const Field kFields[] = {
    {keys::kLookSensitivity, &Stored::lookSensitivity, {}, 25, 300},
    {keys::kScopedSensitivity, &Stored::scopedSensitivity, {}, 25, 300},
    {keys::kInvertLook, &Stored::invertLook, {}, 0, 1},
    {keys::kLeftHanded, &Stored::leftHanded, {}, 0, 1},
    {keys::kBulletTimeCamera, &Stored::bulletTimeCamera, {}, 0, 2},
    {keys::kFrameRateCap, &Stored::frameRateCap, {0, 30, 60, 120}, 0, 120},
    {keys::kGraphicsPreset, &Stored::graphics, {}, 0, 2},
    {keys::kSoundVolume, &Stored::soundVolume, {}, 0, 100},
    {keys::kMusicVolume, &Stored::musicVolume, {}, 0, 100},
    {keys::kShotTrace, &Stored::shotTrace, {}, 0, 1},
    {keys::kSpottingAid, &Stored::spottingAid, {}, 0, 2},
};

// A list of allowed values overrides the range: a frame rate cap of 45 lies within 0..120 but is
// refused.
bool fits(const Field& f, std::int32_t v) {
    if (f.allowed.size() > 0) return std::find(f.allowed.begin(), f.allowed.end(), v) != f.allowed.end();
    return v >= f.min && v <= f.max;
}

} // namespace

PlayerSettings PlayerSettings::load(const Prefs& prefs, Log& log) {
    Stored v = toStored(PlayerSettings{});
    for (const Field& f : kFields) {
        if (!prefs.has(f.key)) continue;
        const std::int32_t stored = prefs.get(f.key);
        if (fits(f, stored))
            v.*f.member = stored;
        else
            log.error(std::string("settings: ") + f.key + " " + std::to_string(stored) +
                      " is out of range; using " + std::to_string(v.*f.member));
    }
    return fromStored(v);
}

// A refused value stays in the store: a sensitivity of 500 loads as 100, and is overwritten only
// once the player picks something other than 100.
void PlayerSettings::save(Prefs& prefs, const PlayerSettings& before) const {
    const Stored v = toStored(*this);
    const Stored was = toStored(before);
    for (const Field& f : kFields)
        if (was.*f.member != v.*f.member) prefs.set(f.key, v.*f.member);
}

GraphicsDetail graphicsDetail(GraphicsPreset preset) {
    switch (preset) {
    // A quarter of the pixels roughly halves a software renderer's work; the terrain's detail
    // follows the pixels it lands on.
    case GraphicsPreset::Low:
        return {512, 0.3f, 1000, 0.5f, 1, 3};
    case GraphicsPreset::Medium:
        return {1024, 0.6f, 1600, 0.75f, 1, 2};
    case GraphicsPreset::High:
        break;
    }
    // High and any value outside the enum end here.
    return {2048, 1.0f, 2400, 1.0f, 4, 1}; // the picture the valley was drawn with from the start
}

} // namespace qt
