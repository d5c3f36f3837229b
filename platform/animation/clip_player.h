#pragma once
// Plays named clips on a segment model (the rifle's "Idle", "Shoot", "Bolt",
// "Reload").
//
//   auto* player = rifle->add<ClipPlayer>();
//   player->addClip(idle, /*loop=*/true);   // named by the clip; the first one
//   is the default player->addClip(bolt); player->crossFade("Bolt", 0.5f); //
//   fades the others out and stops them if (player->normalizedTime("Bolt") >
//   0.9f) ...
//
// play on a playing clip continues it; on a stopped or played-through clip it
// starts over. A non-looping clip that has played through stops and holds
// normalized time 1 (and its last pose) until it is played again. A looping
// clip's normalized time runs 0..1 each cycle. Names that are not clips are a
// normal case: play and crossFade return false, the queries answer "not
// playing", 0.

#include "platform/animation/animation_clip.h"
#include "platform/animation/pose_mixer.h"
#include "platform/core/component.h"
#include "platform/core/live_list.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class ClipPlayer : public Component, public LiveList<ClipPlayer> {
    QT_COMPONENT(ClipPlayer)
    static constexpr float kDefaultFade = 0.3f; // seconds
    // Clips always advance here, seen or not; the mode is kept for the game's
    // settings.
    enum class CullingMode { AlwaysAnimate, BasedOnRenderers };
    CullingMode cullingMode = CullingMode::BasedOnRenderers;
    bool playAutomatically = true; // the default clip starts when the player becomes enabled

    // Adds (or replaces) a clip under its own name or `name`.
    void addClip(std::shared_ptr<const AnimationClip> clip, bool loop = false);
    void addClip(std::shared_ptr<const AnimationClip> clip, const std::string& name, bool loop);
    bool hasClip(const std::string& name) const { return find(name) != nullptr; }
    float length(const std::string& name) const; // seconds, 0 when missing

    const std::string& defaultClip() const { return default_; }
    bool setDefaultClip(const std::string& name); // false (and unchanged) when missing

    bool play(); // the default clip
    bool play(const std::string& name);
    bool crossFade(const std::string& name, float fadeSeconds = kDefaultFade);
    // Starts `name` once every playing clip has finished (at once when none
    // plays).
    bool playQueued(const std::string& name);
    void stop(); // every clip stops and rewinds
    void stop(const std::string& name);

    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    float normalizedTime(const std::string& name) const;
    void setNormalizedTime(const std::string& name, float t);

    void onEnable() override;

    // --- used by the animation system ---
    void step(float seconds);

  private:
    struct ClipState {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        bool loop = false;
        bool playing = false;
        bool heldAtEnd = false; // played through; holds normalized time 1
        float time = 0;         // seconds, within one cycle
        float weight = 0;
        float fadeRate = 0; // weight per second, signed; 0: not fading
    };
    ClipState* find(const std::string& name);
    const ClipState* find(const std::string& name) const;
    void start(ClipState& c);
    void halt(ClipState& c);

    std::vector<ClipState> clips_;
    std::string default_;
    std::string queued_;
    PoseMixer mixer_;
};

} // namespace qt
