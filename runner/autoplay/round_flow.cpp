#include "runner/autoplay/round_flow.h"

#include "dinosaurs/running_dinosaurs.h"
#include "game/game_manager.h"
#include "game/game_mode.h"
#include "game/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/random.h"
#include "runner/autoplay/hand.h"
#include "runner/autoplay/rig.h"
#include "runner/autoplay/screen.h"
#include "runner/state_dump.h"

namespace qt::runner::autoplay {

namespace {

constexpr int kMenuScene = 0;

// Panels that wait for one tap to go on with play, in the order they stack.
constexpr const char* kDismiss[] = {"RateUsLaterButton", "RateLaterButton",   "SettingsCloseButton",
                                    "HelpCloseButton",   "RewardCloseButton", "ResumeButton"};

} // namespace

RoundFlow::RoundFlow(Engine& engine, Hand& hand, Random& random, Mode mode, FlowChoices choices)
    : engine_(engine), hand_(hand), random_(random), mode_(mode), choices_(choices) {}

Object* RoundFlow::named(const std::string& name) {
    for (Object* o : newObjects_.since(engine_)) {
        auto it = controls_.find(o->name);
        if (it != controls_.end() && !it->second.found && !o->destroyed() && !engine_.isTemplate(*o))
            it->second = {Handle<Object>(o), true};
    }
    auto [it, firstAsk] = controls_.try_emplace(name);
    Control& control = it->second;
    if (!firstAsk && !control.found) return nullptr;
    Object* o = control.object.get();
    if (firstAsk || !o || o->destroyed() || o->name != name) {
        o = findNamed(engine_, name);
        control = {Handle<Object>(o), o != nullptr};
    }
    return o;
}

bool RoundFlow::tapWhenShown(const std::string& name) {
    Object* control = named(name);
    if (!control || !tappable(engine_, *control)) {
        if (waitingFor_ == name) waitingFor_.clear();
        return false;
    }
    const double now = engine_.time.realtimeSinceStartup();
    if (waitingFor_ != name) {
        waitingFor_ = name;
        tapAt_ = now + double(random_.range(choices_.tapDelayMin, choices_.tapDelayMax));
    }
    if (now < tapAt_) return true;
    hand_.lift();
    if (!hand_.idle()) return true;
    hand_.tap(centreOf(engine_, *control));
    waitingFor_.clear();
    return true;
}

bool RoundFlow::handle(const std::optional<Rig>& rig) {
    if (!hand_.idle() && !hand_.looking() && !hand_.holdingKnob()) return true; // a tap is ending
    if (engine_.activeSceneIndex() == kMenuScene) return inMenu();
    if (!rig) return true; // loading, or a scene without a rifle
    return inModeScene(*rig);
}

bool RoundFlow::inMenu() {
    for (const char* name : kDismiss)
        if (tapWhenShown(name)) return true;
    tapWhenShown(mode_ == Mode::Hunt ? "HuntButton" : "SurviveButton");
    return true;
}

bool RoundFlow::inModeScene(const Rig& rig) {
    if (round_.get() != rig.hud) {
        round_ = rig.hud;
        reported_ = false;
        roundStart_ = engine_.time.time();
        watch_.reset();
        watched_ = false;
        revivesAtStart_ = revives_;
        declinedAtStart_ = declined_;
    }
    if (rig.hud->gameOver) {
        if (!reported_) noteRoundEnd(rig);
        for (const char* name : kDismiss)
            if (tapWhenShown(name)) return true;
        tapWhenShown("ReplayButton");
        return true;
    }
    if (const Object* ad = named("AdOverlay"); ad && ad->activeInHierarchy())
        return true; // a player watches the video to its end
    if (answerOffer()) return true;
    for (const char* name : kDismiss)
        if (tapWhenShown(name)) return true;
    // No lives and no offer: the loss is being settled (the blood, a video that did not come).
    if (rig.manager->gamePaused || rig.hud->totalLifes <= 0) return true;
    if (watched_) ++revives_; // the video paid a life: play goes on
    watch_.reset();           // the next offer is answered afresh
    watched_ = false;
    return false;
}

// The offer shows both controls; the answer is drawn once per offer. Without a video to be had
// the game ends the round itself; should the same offer show again, the bot declines it.
bool RoundFlow::answerOffer() {
    Object* watch = named("WatchNow");
    Object* decline = named("NoThanks");
    if (!watch || !decline || !tappable(engine_, *watch) || !tappable(engine_, *decline)) return false;
    if (!watch_) watch_ = random_.value() < choices_.reviveChance;
    const bool takeIt = *watch_ && !watched_;
    const std::string name = takeIt ? "WatchNow" : "NoThanks";
    const bool pending = waitingFor_ == name;
    tapWhenShown(name);
    if (pending && waitingFor_.empty()) { // tapped this frame
        if (takeIt)
            watched_ = true;
        else
            ++declined_;
    }
    return true;
}

void RoundFlow::noteRoundEnd(const Rig& rig) {
    reported_ = true;
    RoundEnd end;
    end.mode = engine_.activeSceneIndex() == kSurviveScene ? Mode::Survive : Mode::Hunt;
    if (end.mode == Mode::Survive) {
        const RunningDinosaurs* spawner = RunningDinosaurs::instance.get();
        end.seconds = spawner ? spawner->tm : 0;
        end.score = int(end.seconds);
    } else {
        end.score = rig.hud->totalHuntingScore;
        end.seconds = float(engine_.time.time() - roundStart_);
    }
    end.revives = revives_ - revivesAtStart_;
    end.declined = declined_ - declinedAtStart_;
    ended_ = end;
}

std::optional<RoundEnd> RoundFlow::takeRoundEnd() {
    auto end = ended_;
    ended_.reset();
    return end;
}

} // namespace qt::runner::autoplay
