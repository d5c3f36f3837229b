/*
 * Plays any number of named clips side by side, each with its own time, weight and fade rate. The
 * play and fade calls only set these fields; step() advances them, hands the playing clips to the
 * mixer and then starts a queued clip when nothing plays any more. Null clips are refused on
 * adding, so the other methods use a found entry's clip unchecked.
 */
#include "platform/animation/clip_player.h"

#include "platform/core/object.h"

#include <algorithm>
#include <cmath>

namespace qt {

void ClipPlayer::addClip(std::shared_ptr<const AnimationClip> clip, bool loop) {
    if (!clip) return;
    // The name is copied first because the clip pointer is moved away in the call below.
    const std::string name = clip->name;
    addClip(std::move(clip), name, loop);
}

void ClipPlayer::addClip(std::shared_ptr<const AnimationClip> clip, const std::string& name, bool loop) {
    if (!clip) return;
    // Replacing a clip keeps its time, weight and playing state, so a playing entry carries on
    // with the new clip.
    if (ClipState* existing = find(name)) {
        existing->clip = std::move(clip);
        existing->loop = loop;
        return;
    }
    ClipState c;
    c.name = name;
    c.clip = std::move(clip);
    c.loop = loop;
    clips_.push_back(std::move(c));
    if (default_.empty()) default_ = name;
}

// The pointer leads into clips_, so adding a clip can invalidate it.
ClipPlayer::ClipState* ClipPlayer::find(const std::string& name) {
    for (ClipState& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const ClipPlayer::ClipState* ClipPlayer::find(const std::string& name) const {
    return const_cast<ClipPlayer*>(this)->find(name);
}

float ClipPlayer::length(const std::string& name) const {
    const ClipState* c = find(name);
    return c ? c->clip->length : 0.0f;
}

bool ClipPlayer::setDefaultClip(const std::string& name) {
    if (!find(name)) return false;
    default_ = name;
    return true;
}

// A clip that is not playing starts from its beginning; a playing one carries
// on.
void ClipPlayer::start(ClipState& c) {
    // A clip that has played through is no longer playing, so it rewinds here too.
    if (!c.playing) c.time = 0;
    c.playing = true;
    c.heldAtEnd = false;
}

void ClipPlayer::halt(ClipState& c) {
    c.playing = false;
    c.heldAtEnd = false;
    c.time = 0;
    c.weight = 0;
    c.fadeRate = 0;
}

bool ClipPlayer::play() {
    return play(default_);
}

bool ClipPlayer::play(const std::string& name) {
    ClipState* target = find(name);
    if (!target) return false;
    // The others are rewound as well as silenced, so they read normalized time 0 even if they were
    // held at their end.
    for (ClipState& c : clips_)
        if (&c != target) halt(c);
    start(*target);
    target->weight = 1;
    target->fadeRate = 0;
    return true;
}

bool ClipPlayer::crossFade(const std::string& name, float fadeSeconds) {
    ClipState* target = find(name);
    if (!target) return false;
    if (fadeSeconds <= 0) return play(name);
    for (ClipState& c : clips_) {
        if (&c == target) continue;
        // A 0.5 s fade gives a rate of -2 per second: a clip at full weight is gone after 0.5 s,
        // one at 0.4 after 0.2 s.
        if (c.playing)
            c.fadeRate = -1.0f / fadeSeconds;
        else
            halt(c);
    }
    start(*target);
    // The fade in starts from the weight the clip has now, so a clip caught while fading out turns
    // round without a jump.
    target->fadeRate = 1.0f / fadeSeconds;
    return true;
}

bool ClipPlayer::playQueued(const std::string& name) {
    if (!find(name)) return false;
    if (isPlaying())
        queued_ = name;
    else
        play(name);
    return true;
}

void ClipPlayer::stop() {
    for (ClipState& c : clips_)
        halt(c);
    queued_.clear();
}

void ClipPlayer::stop(const std::string& name) {
    if (ClipState* c = find(name)) halt(*c);
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const ClipState& c) { return c.playing; });
}

bool ClipPlayer::isPlaying(const std::string& name) const {
    const ClipState* c = find(name);
    return c && c->playing;
}

float ClipPlayer::normalizedTime(const std::string& name) const {
    const ClipState* c = find(name);
    if (!c) return 0;
    // Asked first, so that a played-through clip of zero length also reads 1.
    if (c->heldAtEnd) return 1;
    return c->clip->length > 0 ? c->time / c->clip->length : 0.0f;
}

void ClipPlayer::setNormalizedTime(const std::string& name, float t) {
    if (ClipState* c = find(name)) {
        // This does not start the clip, and starting a stopped one rewinds it, so set the time
        // after play() to begin partway.
        c->time = std::clamp(t, 0.0f, 1.0f) * c->clip->length;
        c->heldAtEnd = false;
    }
}

void ClipPlayer::onEnable() {
    // Without clips the default is not found and nothing starts; clips added later have to be
    // played by a call.
    if (playAutomatically) play();
}

void ClipPlayer::step(float seconds) {
    const float dt = std::max(seconds, 0.0f);
    mixer_.begin();
    for (ClipState& c : clips_) {
        if (!c.playing) continue;
        // 1. time: a looping clip wraps, another one stops at its end and holds
        // there
        const float length = c.clip->length;
        c.time += dt;
        if (c.time >= length) {
            // The length test keeps fmod from dividing by zero; a looping clip of zero length ends
            // like a non-looping one.
            if (c.loop && length > 0) {
                c.time = std::fmod(c.time, length);
            } else {
                c.time = length;
                // The clip is still mixed below at its end time, so its last pose is applied in
                // this step before later steps skip it.
                c.playing = false;
                c.heldAtEnd = true;
            }
        }
        // 2. weight: fades end at full weight or stop the clip
        c.weight = std::clamp(c.weight + c.fadeRate * dt, 0.0f, 1.0f);
        if (c.fadeRate > 0 && c.weight >= 1) c.fadeRate = 0;
        if (c.fadeRate < 0 && c.weight <= 0) {
            halt(c);
            continue;
        }
        // A fade in may still be at weight 0, as after a step of 0 s; the floor keeps the weight
        // passed on above zero.
        mixer_.add(object(), c.clip, c.time, std::max(c.weight, 1e-4f));
    }
    mixer_.apply();
    // 3. a queued clip follows once everything has played out
    if (!queued_.empty() && !isPlaying()) {
        // The slot is emptied before playing, so the clip starts once. It first advances and poses
        // in the next step, as this step's pose is already applied.
        const std::string next = std::move(queued_);
        queued_.clear();
        play(next);
    }
}

} // namespace qt
