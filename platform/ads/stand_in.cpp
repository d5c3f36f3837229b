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

enum class State { Idle, Loading, Loaded, Showing };

struct StandIn {
    StandInMode mode = StandInMode::Ready;
    State state = State::Idle;
    double due = 0; // real time at which the load answers or the video ends
    Handle<Object> pump;
    SdkRecord record;
};

StandIn& standIn() {
    static StandIn s;
    return s;
}

RewardedVideo& sharedVideo() {
    static RewardedVideo video;
    return video;
}

Engine& current() {
    return Engine::current();
}
double realNow() {
    return current().time.realtimeSinceStartup();
}

// A run of the app starts the SDK afresh: the overlay lives in the engine that runs now, and
// nothing loaded or subscribed in an earlier run is kept.
AdStandIn& pump() {
    StandIn& s = standIn();
    if (!s.pump) {
        s = StandIn{};
        const std::string mode = current().settings.text("adStandIn", "ready");
        if (!parseStandInMode(mode, s.mode)) current().log.error("ads: unknown adStandIn \"" + mode + "\"");
        s.pump = Handle<Object>(buildOverlay(current()));
        sharedVideo().clearHandlers();
    }
    return *s.pump->get<AdStandIn>();
}

void finishVideo(bool paid) {
    standIn().state = State::Idle;
    pump().refresh();
    RewardedVideo& video = sharedVideo();
    if (paid) video.rewarded.raise(Reward{"life", 1});
    video.closed.raise();
}

} // namespace

void addScriptCommands(ScriptHooks& hooks) {
    hooks.set("ad", [](const std::vector<std::string>& args) {
        StandInMode mode;
        if (args.size() != 1 || !parseStandInMode(args[0], mode)) {
            current().log.error("ad: expected ready, fail or none");
            return;
        }
        setStandInMode(mode);
    });
    hooks.set("ad-close", [](const std::vector<std::string>&) { closeShowingVideo(); });
}

void initialize(const std::string& appId) {
    pump();
    SdkRecord& r = standIn().record;
    r.appId = appId;
    ++r.initialisations;
    current().log.info("ads: initialised with app id \"" + appId + "\"");
}

const SdkRecord& sdkRecord() {
    pump();
    return standIn().record;
}

RewardedVideo& rewardedVideo() {
    pump();
    return sharedVideo();
}

void RewardedVideo::clearHandlers() {
    loaded.clear();
    failedToLoad.clear();
    opening.clear();
    started.clear();
    rewarded.clear();
    closed.clear();
    leftApplication.clear();
}

void RewardedVideo::loadAd(const AdRequest& request, const std::string& adUnitId) {
    pump();
    StandIn& s = standIn();
    s.record.lastAdUnitId = adUnitId;
    s.record.lastPlacements.clear();
    for (const MediationExtras& extras : request.extras)
        s.record.lastPlacements.insert(s.record.lastPlacements.end(), extras.placements.begin(),
                                       extras.placements.end());
    if (s.record.initialisations == 0) current().log.info("ads: a load before the SDK was initialised");
    if (s.state == State::Showing) return;
    s.state = State::Loading;
    s.due = realNow() + current().settings.number("adLoadLatency", 1.0);
}

bool RewardedVideo::isLoaded() const {
    return standIn().state == State::Loaded;
}

void RewardedVideo::show() {
    StandIn& s = standIn();
    if (s.state != State::Loaded) return;
    s.state = State::Showing;
    s.due = realNow() + current().settings.number("adVideoLength", 10.0);
    pump().refresh();
    opening.raise();
    started.raise();
}

void tickStandIn() {
    StandIn& s = standIn();
    if (realNow() < s.due) return;
    if (s.state == State::Showing) {
        finishVideo(true);
    } else if (s.state == State::Loading && s.mode != StandInMode::None) {
        // The state changes before the event: a handler may show or load again at once.
        if (s.mode == StandInMode::Ready) {
            s.state = State::Loaded;
            sharedVideo().loaded.raise();
        } else {
            s.state = State::Idle;
            sharedVideo().failedToLoad.raise("No fill");
        }
    }
}

float videoSecondsLeft() {
    const StandIn& s = standIn();
    return s.state == State::Showing ? float(s.due - realNow()) : 0.0f;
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
    pump();
    standIn().mode = mode;
}

void closeShowingVideo() {
    if (standIn().state == State::Showing) finishVideo(false);
}

bool isShowingVideo() {
    return standIn().state == State::Showing;
}

} // namespace qt::ads
