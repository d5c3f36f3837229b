/*
 * Leads a player through a series of hints, one at a time, and remembers in the bits of
 * runThrough_ which are finished. Calls to update drive it with a snapshot of the player's
 * situation: a hint on screen is dealt with first, then the gap after it counts down, and only
 * then does pickNext choose another. A hint shows until it is done, times out or loses its scope,
 * then fades, and gets its bit when the fade ends.
 */
#include "game/guide_steps.h"

#include "platform/core/log.h"
#include "platform/core/prefs.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {

constexpr float kNoticeSeconds = 2; // a hint out of place sooner than this has not been read: it comes back
constexpr float kAheadDegrees = 20; // a dinosaur this near the view's heading is ahead

// A hint of value 2 maps to 4, so the progress fits in one stored integer.
int bit(GuideHint hint) {
    return 1 << int(hint);
}

// The scope's hints make sense only while it is up.
bool aboutTheScope(GuideHint hint) {
    return hint == GuideHint::Knob || hint == GuideHint::HoldBreath || hint == GuideHint::Lead ||
           hint == GuideHint::Holdover;
}

} // namespace

std::string guideText(GuideHint hint, const GuideSight& sight) {
    switch (hint) {
    case GuideHint::Look:
        return "Drag anywhere to look around";
    case GuideHint::Zoom:
        return "Tap ZOOM to raise the scope";
    case GuideHint::Knob:
        return "Drag the knob down to zoom in, up to zoom out";
    case GuideHint::HoldBreath:
        return "Press and hold HOLD to steady your aim";
    case GuideHint::Dinosaurs:
        if (sight.dinosaurInView) return "A dinosaur is in view: put the scope on it";
        // A bearing of -15 reads as ahead, -30 as left and 30 as right; exactly 20 already counts
        // as a side.
        if (std::fabs(sight.dinosaurBearing) < kAheadDegrees)
            return "A dinosaur is coming: watch the valley ahead";
        return sight.dinosaurBearing < 0 ? "A dinosaur is coming: look left"
                                         : "A dinosaur is coming: look right";
    case GuideHint::Lead:
        return "It keeps moving: aim a little ahead of it";
    case GuideHint::Holdover:
        return "Far away the bullet drops: aim with the dot marked for the range";
    }
    return "";
}

const char* guideHintName(GuideHint hint) {
    // Indexed by the enum's value, so the order here must follow the enum.
    static const char* const names[kGuideHints] = {"Look",      "Zoom", "Knob",    "HoldBreath",
                                                   "Dinosaurs", "Lead", "Holdover"};
    return names[int(hint)];
}

std::int32_t readGuideProgress(const Prefs& prefs, Log& log) {
    if (!prefs.has(keys::kGuideProgress)) return 0;
    const std::int32_t stored = prefs.get(keys::kGuideProgress);
    if (stored >= 0 && stored <= kGuideRunThrough) return stored;
    log.error(std::string("guide: ") + keys::kGuideProgress + " " + std::to_string(stored) +
              " is out of range; showing the guide from the start");
    return 0;
}

GuideSteps::GuideSteps(std::int32_t runThrough) : runThrough_(runThrough & kGuideRunThrough) {}

float GuideSteps::alpha() const {
    if (!current_) return 0;
    // A negative fadingFor_ means the fade has not begun. Halfway through kFadeSeconds gives 0.5,
    // and the max stops an overshoot from going below 0.
    return fadingFor_ < 0 ? 1 : std::max(0.0f, 1 - fadingFor_ / kFadeSeconds);
}

bool GuideSteps::meets(GuideHint hint, const GuideSight& sight) const {
    switch (hint) {
    case GuideHint::Look:
    case GuideHint::Zoom:
        return true;
    case GuideHint::Knob:
    case GuideHint::HoldBreath:
        return sight.scoped;
    case GuideHint::Dinosaurs:
        return sight.dinosaurOut;
    case GuideHint::Lead:
        return sight.scoped && sight.dinosaurInScope;
    case GuideHint::Holdover:
        return sight.scoped && sight.dinosaurInScope && sight.range >= kFarMetres;
    }
    return false;
}

// Whether the player has done what the hint asks; the knob and the shots count from when it came up.
bool GuideSteps::done(GuideHint hint, const GuideSight& sight) const {
    switch (hint) {
    case GuideHint::Look:
        // Measured from the first update, not from when the hint came up, so looking around
        // earlier counts too.
        return std::fabs(sight.yaw - startYaw_) + std::fabs(sight.pitch - startPitch_) >= kLookDegrees;
    case GuideHint::Zoom:
        return sight.scoped;
    case GuideHint::Knob:
        return sight.scopeStep != atShow_.scopeStep;
    case GuideHint::HoldBreath:
        return sight.breathHeld;
    case GuideHint::Dinosaurs:
        return sight.dinosaurInScope;
    case GuideHint::Lead:
    case GuideHint::Holdover:
        // If 3 shots had been fired when the hint appeared, the fourth completes it, hit or miss.
        return sight.shots > atShow_.shots;
    }
    return false;
}

void GuideSteps::runOut(GuideHint hint) {
    runThrough_ |= bit(hint);
}

// The first hint in order not shown yet whose thing the player meets now; one already done
// (the player found it alone) counts as shown without coming up.
void GuideSteps::pickNext(const GuideSight& sight) {
    for (int i = 0; i < kGuideHints; ++i) {
        const GuideHint hint = GuideHint(i);
        if ((runThrough_ & bit(hint)) || !meets(hint, sight)) continue;
        // Must come before done, which compares against it. With a fresh snapshot, Knob, Lead and
        // Holdover cannot pass as already done.
        atShow_ = sight;
        if (done(hint, sight)) {
            runOut(hint);
            continue;
        }
        current_ = hint;
        shownFor_ = 0;
        fadingFor_ = -1;
        return;
    }
}

void GuideSteps::update(const GuideSight& sight, float dt) {
    if (!started_) {
        startYaw_ = sight.yaw;
        startPitch_ = sight.pitch;
        started_ = true;
    }
    if (current_) {
        const GuideHint hint = *current_;
        shownFor_ += dt;
        // Once begun, a fade runs to its end whatever the player does, and the bit is set only
        // then.
        if (fadingFor_ >= 0) {
            fadingFor_ += dt;
            if (fadingFor_ < kFadeSeconds) return;
            runOut(hint);
            current_.reset();
            gapLeft_ = kGapSeconds;
            return;
        }
        // Tested ahead of done: a scope lowered after 1.5 seconds drops the hint with its bit
        // still clear, while after 2.5 seconds it fades below and counts as shown.
        if (aboutTheScope(hint) && !sight.scoped && shownFor_ < kNoticeSeconds) {
            current_.reset(); // gone with the scope before it could be read: it comes back
            gapLeft_ = kGapSeconds;
            return;
        }
        if (done(hint, sight) || shownFor_ >= kShowSeconds || (aboutTheScope(hint) && !sight.scoped))
            fadingFor_ = 0;
        return;
    }
    if (gapLeft_ > 0) {
        gapLeft_ -= dt;
        // The update that uses up the gap still returns; the next one picks.
        return;
    }
    pickNext(sight);
}

} // namespace qt
