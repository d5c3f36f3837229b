/*
 * Imitates a rewarded-video SDK with a small state machine: idle, loading, loaded, showing and
 * idle again. loadAd() and show() set a due time on the real-time clock, and tickStandIn(), run
 * from the overlay's update, moves the state on and raises the events once that time has come. All
 * state belongs to the current engine's AdStandIn, which pump() finds or builds, so the first call
 * to nearly any function here creates the overlay. Both ways a video can end go through
 * finishVideo().
 */
#include "platform/ads/stand_in.h"

#include "platform/ads/mobile_ads.h"
#include "platform/ads/overlay.h"
#include "platform/ads/rewarded_video.h"
#include "platform/ads/stand_in_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/script_hooks.h"
#include "platform/core/settings.h"

namespace qt::ads {

namespace {

using Video = StandInState::Video;

Engine& current() {
    return Engine::current();
}
double realNow() {
    return current().time.realtimeSinceStartup();
}

// The running engine's stand-in, which a run of the app starts afresh: its overlay lives in
// that engine, and nothing loaded, subscribed or recorded in another engine (or in an earlier
// overlay of this one) is seen.
AdStandIn& pump() {
    Engine& e = current();
    // An overlay that is destroyed but still listed is passed over, and a fresh one is built in
    // its place.
    for (AdStandIn* s : e.live<AdStandIn>())
        if (!s->object().destroyed()) return *s;
    AdStandIn& s = *buildOverlay(e)->get<AdStandIn>();
    const std::string mode = e.settings.text("adStandIn", "ready");
    // An unknown word is logged and leaves the mode as it was, since parseStandInMode() writes
    // only on a match.
    if (!parseStandInMode(mode, s.sdk.mode)) e.log.error("ads: unknown adStandIn \"" + mode + "\"");
    return s;
}
StandInState& standIn() {
    return pump().sdk;
}

void finishVideo(bool paid) {
    AdStandIn& s = pump();
    // The state is idle and the overlay hidden before the events go out, so a handler can load the
    // next video at once; loadAd() would turn it away while one is showing.
    s.sdk.video = Video::Idle;
    s.refresh();
    RewardedVideo& video = s.sdk.rewarded;
    if (paid) video.rewarded.raise(Reward{"life", 1});
    video.closed.raise();
}

} // namespace

void addScriptCommands(ScriptHooks& hooks) {
    hooks.set("ad", [](const std::vector<std::string>& args) {
        StandInMode mode;
        // `mode` has no value until parsing succeeds, so it is used only past this check.
        if (args.size() != 1 || !parseStandInMode(args[0], mode)) {
            current().log.error("ad: expected ready, fail or none");
            return;
        }
        setStandInMode(mode);
    });
    hooks.set("ad-close", [](const std::vector<std::string>&) { closeShowingVideo(); });
}

void initialize(const std::string& appId) {
    SdkRecord& r = standIn().record;
    r.appId = appId;
    ++r.initialisations;
    current().log.info("ads: initialised with app id \"" + appId + "\"");
}

const SdkRecord& sdkRecord() {
    return standIn().record;
}

RewardedVideo& rewardedVideo() {
    return standIn().rewarded;
}

void RewardedVideo::loadAd(const AdRequest& request, const std::string& adUnitId) {
    StandInState& s = standIn();
    s.record.lastAdUnitId = adUnitId;
    // Cleared first, so the record holds the placements of this request only.
    s.record.lastPlacements.clear();
    for (const MediationExtras& extras : request.extras)
        s.record.lastPlacements.insert(s.record.lastPlacements.end(), extras.placements.begin(),
                                       extras.placements.end());
    if (s.record.initialisations == 0) current().log.info("ads: a load before the SDK was initialised");
    // A showing video keeps its state and end time; the request is recorded but starts nothing.
    if (s.video == Video::Showing) return;
    // Also replaces a video that is already loaded: isLoaded() is false again until a tick
    // answers.
    s.video = Video::Loading;
    s.due = realNow() + current().settings.number("adLoadLatency", 1.0);
}

bool RewardedVideo::isLoaded() const {
    return standIn().video == Video::Loaded;
}

void RewardedVideo::show() {
    AdStandIn& standInObject = pump();
    StandInState& s = standInObject.sdk;
    if (s.video != Video::Loaded) return;
    s.video = Video::Showing;
    // `due` now means the end of the video; the same field held the load's answer time before.
    s.due = realNow() + current().settings.number("adVideoLength", 10.0);
    // Brings the overlay up before the `opening` handlers run instead of at the next update.
    standInObject.refresh();
    opening.raise();
    started.raise();
}

void tickStandIn() {
    StandInState& s = standIn();
    // In mode None a load stays pending past its due time, so a later switch to ready or fail
    // answers it on the next tick.
    if (realNow() < s.due) return;
    if (s.video == Video::Showing) {
        finishVideo(true);
    } else if (s.video == Video::Loading && s.mode != StandInMode::None) {
        // The state changes before the event: a handler may show or load again at once.
        if (s.mode == StandInMode::Ready) {
            s.video = Video::Loaded;
            s.rewarded.loaded.raise();
        } else {
            s.video = Video::Idle;
            s.rewarded.failedToLoad.raise("No fill");
        }
    }
}

float videoSecondsLeft() {
    const StandInState& s = standIn();
    return s.video == Video::Showing ? float(s.due - realNow()) : 0.0f;
}

bool parseStandInMode(std::string_view text, StandInMode& mode) {
    if (text == "ready")
        mode = StandInMode::Ready;
    else if (text == "fail")
        mode = StandInMode::Fail;
    else if (text == "none")
        mode = StandInMode::None;
    else
        return false;
    return true;
}

// Settles the run's starting mode first, so that this one holds.
void setStandInMode(StandInMode mode) {
    standIn().mode = mode;
}

void closeShowingVideo() {
    // Does nothing unless a video is showing, so a repeated close does not raise `closed` twice.
    if (standIn().video == Video::Showing) finishVideo(false);
}

bool isShowingVideo() {
    return standIn().video == Video::Showing;
}

} // namespace qt::ads
