/*
 * Holds and releases play in answer to the back key, the HUD buttons and the app going to the
 * background, mostly by setting the time scale, gamePaused, the panels and the sounds together.
 * Each frame handles the back key first and then renews the hold while a revive offer is up.
 * RunningDinosaurs reads gamePaused to stop its survival clock, so the flag matters even where the
 * time scale keeps running.
 */
#include "game/game_manager.h"

#include "base/pref_keys.h"
#include "base/singleton.h"
#include "dinosaurs/running_dinosaurs.h"
#include "game/game_mode.h"
#include "game/game_ui.h"
#include "game/scene_flow.h"
#include "menu/settings_panel.h"
#include "menu/sound_manager.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"
#include "promo/reward_video_ads.h"
#include "promo/stream_video.h"

namespace qt {

namespace {

void setTimeScale(float s) {
    gameTime().setTimeScale(s);
}
void logLine(const char* line) {
    gameLog().info(line);
}

bool settingsClosedByBack() {
    SettingsPanel* settings = SettingsPanel::instance.get();
    return settings && settings->closeOnBack();
}

} // namespace

// Registered in start, not awake, so code that runs earlier finds no instance;
// RunningDinosaurs::update tests for that.
void GameManager::start() {
    instance = Handle<GameManager>(this);
}

// Once per frame: the back key first, then the revive hold, which sees what the key did. An open
// settings panel lies over every panel here and takes the key first.
void GameManager::update() {
    // settingsClosedByBack acts as well as answers, so it stands last: it is asked only on a back
    // press with no bullet moving.
    if (gameInput().backKeyDown() && !bulletMoving && !settingsClosedByBack()) applyBackKey();
    if (reviveOfferShown()) applyReviveHold();
}

// The first branch that matches takes the press, so one press undoes one layer. With nothing open,
// the press pauses the game.
void GameManager::applyBackKey() {
    if (helpScreen->activeSelf()) {
        gamePaused = false;
        setTimeScale(1);
        helpScreen->setActive(false);
    } else if (pausePanel->activeSelf()) {
        gamePaused = false;
        setTimeScale(1);
        pausePanel->setActive(false);
        instanceOf<SoundManager>().resumeSounds();
    } else if (!gameOverPanel->activeSelf() && !popupEnabled() && !RewardedLifePanel->activeSelf()) {
        gamePaused = true;
        setTimeScale(0);
        pausePanel->setActive(true);
        instanceOf<SoundManager>().pauseSounds();
    } else if (rateUs->activeSelf()) {
        // Reached only while the game-over panel, the popup or the reward panel shows; otherwise
        // the branch above has already paused. With both rateUs and the game-over panel up, the
        // first press closes rateUs and the second goes back to the menu.
        rateUs->setActive(false);
    } else if (gameOverPanel->activeSelf()) {
        backToMenu();
    } else if (popupEnabled()) {
        logLine("1............");
        instanceOf<GameUI>().EndtheGame();
    }
}

// Play stays held while the revive popup or the reward panel is up; a pause panel raised
// meanwhile (the app left while the video covered it) is taken away.
void GameManager::applyReviveHold() {
    pausePanel->setActive(false);
    instanceOf<GameUI>().zoomBackground->setActive(false);
    // Cleared on first use, so the runners are destroyed once and not again on each frame of the
    // hold.
    if (continueEnable) {
        continueEnable = false;
        // A Hunt scene entered with the Survive flag set has no survive spawner.
        if (RunningDinosaurs* spawner = RunningDinosaurs::instance.get();
            spawner && currentMode() == GameMode::Survive)
            spawner->destroySurviveDinosaurs();
    }
    // Set again every frame because returning to the app runs the resume path, which clears it
    // while the offer may still be up.
    gamePaused = true;
}

bool GameManager::popupEnabled() const {
    return instanceOf<StreamVideo>().WatchVideoPopupImage->enabled();
}

bool GameManager::reviveOfferShown() const {
    return popupEnabled() || RewardedLifePanel->activeSelf();
}

void GameManager::onApplicationPause(bool status) {
    logLine("Application pause-----------1");
    // A finished game takes the resume path even when the app is being left, so its time scale is
    // not held at 0.
    if (!status || instanceOf<GameUI>().gameOver) {
        gamePaused = false;
        resumeButtonĆlicked();
        logLine("Application pause-----------4");
        return;
    }
    logLine("Application pause-----------2");
    setTimeScale(0);
    gamePaused = true;
    logLine("Application pause-----------3");
    // Left open, the help screen would take the next back press and resume play with the pause
    // panel still showing.
    if (helpScreen->activeSelf()) helpScreen->setActive(false);
    // After one successful revive, leaving the app no longer raises the pause panel.
    if (instanceOf<RewardVideoAds>().userRewarded) return;
    // Only the reward panel is tested here; a pause panel raised over the popup is removed by
    // applyReviveHold on the next update.
    if (!RewardedLifePanel->activeSelf()) pausePanel->setActive(true);
    instanceOf<SoundManager>().pauseSounds();
}

// Shows no panel itself, unlike the back key's way of pausing.
void GameManager::pauseButtonClicked() {
    setTimeScale(0);
    gamePaused = true;
    instanceOf<SoundManager>().pauseSounds();
}

void GameManager::resumeButtonĆlicked() {
    setTimeScale(1);
    gamePaused = false;
    instanceOf<SoundManager>().resumeSounds();
}

void GameManager::restartButtonClicked() {
    restartFromPause();
}
void GameManager::homeButtonClicked() {
    homeFromPause();
}

// Needs a matching bulletStop: until then the back key is ignored and the three controls stay
// disabled.
void GameManager::bulletMovement() {
    bulletMoving = true;
    setControlsLocked(true);
}

void GameManager::bulletStop() {
    bulletMoving = false;
    setControlsLocked(false);
}

// The controls stay visible but ignore presses.
void GameManager::setControlsLocked(bool locked) {
    // All three handles must be set and each object must carry a Button, as neither is tested.
    for (Object* control : {pauseButton.get(), zoomButton.get(), dangerIcon.get()})
        control->get<Button>()->setEnabled(!locked);
}

void GameManager::gameRevive() {
    // The preference and SurePressed are set before the video is requested, so whatever that call
    // starts finds them in place.
    gamePrefs().set(keys::kReviveGame, 1);
    RewardVideoAds& ads = instanceOf<RewardVideoAds>();
    ads.SurePressed = true;
    instanceOf<GameUI>().removeBlood();
    ads.ShowRewardedVideo();
}

void GameManager::gameReviveSurvive() {
    gameRevive();
}

void GameManager::inspect(Inspector& in) {
    in.field("actionCamera", actionCamera);
    in.field("gamePaused", gamePaused);
    in.field("pausePanel", pausePanel);
    in.field("gameOverPanel", gameOverPanel);
    in.field("rateUs", rateUs);
    in.field("helpScreen", helpScreen);
    in.field("moreGamesShow", moreGamesShow);
    in.field("bulletMoving", bulletMoving);
    in.field("pauseButton", pauseButton);
    in.field("zoomButton", zoomButton);
    in.field("dangerIcon", dangerIcon);
    in.field("HideTimer", HideTimer);
    in.field("RewardedLifePanel", RewardedLifePanel);
    in.field("continueEnable", continueEnable);
}

std::span<const Operation> GameManager::operations() const {
    // Static because the returned span points into this array after the call has ended.
    static constexpr Operation kOperations[] = {
        operation<&GameManager::pauseButtonClicked>("pauseButtonClicked"),
        operation<&GameManager::resumeButtonĆlicked>("resumeButtonĆlicked"),
        operation<&GameManager::restartButtonClicked>("restartButtonClicked"),
        operation<&GameManager::homeButtonClicked>("homeButtonClicked"),
        operation<&GameManager::bulletMovement>("bulletMovement"),
        operation<&GameManager::bulletStop>("bulletStop"),
        operation<&GameManager::gameRevive>("gameRevive"),
        operation<&GameManager::gameReviveSurvive>("gameReviveSurvive"),
    };
    return kOperations;
}

} // namespace qt
