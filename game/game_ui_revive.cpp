// GameUI, second half: the feedback line, the blood overlay, the help window, hiding and
// re-showing the player's controls, and the revive offer that stands between a loss and game over.
#include "base/pref_keys.h"
#include "base/singleton.h"
#include "dinosaurs/dinosaur_spawn.h"
#include "dinosaurs/running_dinosaurs.h"
#include "game/game_manager.h"
#include "game/game_mode.h"
#include "game/game_ui.h"
#include "game/scene_flow.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/random.h"
#include "promo/stream_video.h"

#include <cassert>

namespace qt {

namespace {

void logLine(const char* line) {
    gameLog().info(line);
}

} // namespace

void GameUI::selectShootSuccessText() {
    showFeedbackLine(shootSuccessText);
}
void GameUI::selectShootFailText() {
    showFeedbackLine(shootFailText);
}

// The draw runs from 0 up to but excluding count - 1, so the last line of a longer list never shows.
void GameUI::showFeedbackLine(const std::vector<std::string>& lines) {
    assert(!lines.empty() && "the feedback lists hold at least one line each");
    shootText->setActive(true);
    ++feedbackLinesShown_;
    const int r = gameRandom().range(0, int(lines.size()) - 1);
    shootText->get<Text>()->text = lines[std::size_t(r)];
}

// Two seconds: long enough to read the line (a fifth of a second was gone before the eye got
// there). A line shown meanwhile, by the next shot, keeps its own time.
Routine GameUI::hideShootStatusText() {
    constexpr float kMissLineSeconds = 2.0f;
    const int line = feedbackLinesShown_;
    co_await wait::seconds(kMissLineSeconds);
    if (line == feedbackLinesShown_) shootText->setActive(false);
}

// A dinosaur reached the player: overlay at once, its detail 0.5 s later, the offer 5 s after that.
Routine GameUI::playerblood() {
    for (Object* o : {zoomButton.get(), zoomBackground.get(), fireButton.get(), gun.get()})
        o->setActive(false);
    blood->setActive(true);
    co_await wait::seconds(0.5f);
    blood->child(0)->setActive(true);
    co_await wait::seconds(5.0f);
    totalLifes = 0;
    ShowReviveOptions();
    co_await wait::nextFrame();
}

void GameUI::playerDead() {
    startRoutine(playerblood());
}

// The detail child keeps its own state: from the second attack on it shows with the overlay.
void GameUI::removeBlood() {
    blood->setActive(false);
    logLine("Screen cleared...");
}

Routine GameUI::showHelpWindow() {
    co_await wait::seconds(2.0f);
    showingHelpWindow();
}

void GameUI::showingHelpWindow() {
    instanceOf<GameManager>().gamePaused = true;
    gameTime().setTimeScale(0);
    helpScreen->setActive(true);
}

void GameUI::helpScreenClosed() {
    instanceOf<GameManager>().gamePaused = false;
    helpScreen->setActive(false);
    gameTime().setTimeScale(1);
}

void GameUI::gameOverHidingThings() {
    shootText->setActive(false);
    GameManager& manager = instanceOf<GameManager>();
    switch (currentMode()) {
    case GameMode::Survive:
        manager.HideTimer->setActive(false);
        logLine("surv.......");
        break;
    case GameMode::Hunt:
        if (dangerIcon->activeSelf()) dangerIcon->setActive(false);
        manager.dangerIcon->setActive(false);
        manager.HideTimer->setActive(false);
        logLine("Hunt.......");
        break;
    case GameMode::None:
        break;
    }
    hidePlayerObjects();
}

void GameUI::hidePlayerObjects() {
    for (Object* o : {lifeImages.get(), zoomButton.get(), zoomBackground.get(), fireButton.get(),
                      gunHide.get(), CrossHair.get()})
        o->setActive(false);
    removeBlood();
    instanceOf<GameManager>().pauseButton->setActive(false);
}

// From the next frame on the manager's revive hold keeps play held while the popup is open.
void GameUI::ShowReviveOptions() {
    gameOverHidingThings();
    if (StreamVideo* popup = StreamVideo::instance.get()) popup->PlayCrossPromotionVideo();
    instanceOf<GameManager>().continueEnable = true;
}

void GameUI::ContinueGamePlay() {
    GameManager& manager = instanceOf<GameManager>();
    if (currentMode() == GameMode::Survive)
        manager.gameReviveSurvive();
    else
        manager.gameRevive();
}

// After a rewarded video that left at least one life. Scores, the danger bar and the kill
// counter carry on; the rifle model, the danger icons and the feedback line stay hidden.
void GameUI::resumeGameplay() {
    // A scene entered with the other mode's flag set has no spawner of that mode to restart.
    switch (currentMode()) {
    case GameMode::Survive:
        if (RunningDinosaurs* spawner = RunningDinosaurs::instance.get()) {
            spawner->playerDead = false;
            spawner->startSurviveAttck();
        }
        logLine("surv.......Revive");
        break;
    case GameMode::Hunt:
        if (DinosaurSpawn* spawner = DinosaurSpawn::instance.get()) spawner->startSpawnningAttck();
        logLine("Huntrevive.......");
        break;
    case GameMode::None:
        break;
    }
    logLine("ContinueGame...");
    gameTime().setTimeScale(1);
    UnhideObjects();
    GameManager& manager = instanceOf<GameManager>();
    manager.gamePaused = false;
    manager.resumeButtonĆlicked();
}

void GameUI::UnhideObjects() {
    logLine("Unhiding Objects");
    lifeImages->setActive(true);
    for (int i = 0; i < 3; ++i)
        lifeImages->child(i)->setActive(i == 0); // one life
    for (Object* o :
         {zoomButton.get(), fireButton.get(), gunHide.get(), CrossHair.get(), zoomBackground.get()})
        o->setActive(true);
    GameManager& manager = instanceOf<GameManager>();
    manager.HideTimer->setActive(true);
    manager.pauseButton->setActive(true);
    gamePrefs().set(keys::kReviveGame, 0);
    logLine("Unhideobjects.......");
}

void GameUI::homeButtonClick() {
    homeFromGameOver();
}
void GameUI::replayButtonClick() {
    replayFromGameOver();
}

} // namespace qt
