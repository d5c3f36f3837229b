/*
 * Keeps the scores, lives and danger bar of a mode scene and carries a loss through to the
 * game-over panel. A shot runs through openShot, then recordStrike when a bullet hits, then
 * checkGameOver, which spends a life if hitted is still false and offers a revive at zero lives.
 * EndtheGame deals with the Survive spawner, the promotion popup and the video flag, then
 * showGameOver puts up the panel with the bests. It also arms HideOverlap, which update answers
 * with one clean-up on a later frame.
 */
#include "game/game_ui.h"

#include "base/pref_keys.h"
#include "base/singleton.h"
#include "dinosaurs/dinosaur_spawn.h"
#include "dinosaurs/running_dinosaurs.h"
#include "game/best_result.h"
#include "game/daily_run.h"
#include "game/game_manager.h"
#include "game/game_mode.h"
#include "platform/animation/clip_player.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"
#include "promo/reward_video_ads.h"
#include "promo/stream_video.h"

#include <string>

namespace qt {

namespace {

// The holder's first child must carry a Text; neither lookup is checked here.
void showNumber(Object& holder, int value) {
    holder.child(0)->get<Text>()->text = std::to_string(value);
}

} // namespace

// Registered at creation, before any start: other objects read the HUD in their own start.
void GameUI::awake() {
    gameOver = false;
    instance = Handle<GameUI>(this);
}

void GameUI::start() {
    Prefs& prefs = engine().prefs;
    // Only missing keys get the 0, so bests stored by earlier games are kept.
    for (const char* key : {keys::kBestHunt, keys::kBestSurvive, keys::kHelpShown})
        if (!prefs.has(key)) prefs.set(key, 0);
    helpWindowStatus = prefs.get(keys::kHelpShown);
}

// The clean-up runs on the frame after the game-over, whichever step ended the game (a control,
// the back key in another update, a script call).
void GameUI::update() {
    // Strictly greater: a game over in frame 120 is cleaned up in frame 121 at the earliest, even
    // if this update runs later in frame 120.
    if (HideOverlap && gameTime().frameCount() > hideOverlapFrame_) cleanUpAfterGameOver();
}

// Takes away whatever a rewarded video or an app pause left over the game-over panel.
void GameUI::cleanUpAfterGameOver() {
    if (CrossHair->activeSelf()) CrossHair->setActive(false);
    if (blood) {
        removeBlood();
        engine().log.info("blood.................");
    }
    GameManager& manager = instanceOf<GameManager>();
    if (manager.pausePanel->activeSelf()) manager.pausePanel->setActive(false);
    gameOverHidingThings();
    manager.RewardedLifePanel->setActive(false);
    // Dropped last, so the clean-up runs once per game over until showGameOver arms it again.
    HideOverlap = false;
    engine().log.info("Inside Condition...2");
}

void GameUI::increseSdinoScore(int sc) {
    totalHuntingScore += sc;
    showHuntScore();
}

// Feeds the same total as increseSdinoScore, but also takes down the danger icon.
void GameUI::increaseLdinoScore(int sc) {
    dangerIcon->setActive(false);
    totalHuntingScore += sc;
    showHuntScore();
}

void GameUI::showHuntScore() {
    showNumber(*sDinobutton, totalHuntingScore);
}

// This count is for the HUD only: showGameOver ranks a Survive game by its seconds, not by rScore.
void GameUI::RunningModeScore(int sc) {
    rDinoIcon->get<ClipPlayer>()->play();
    rScore += sc;
    showNumber(*rDinoIcon, rScore);
}

void GameUI::increaseScore(int sc) {
    // Showing a new line also raises feedbackLinesShown_, so a pending hide from an earlier miss
    // leaves this one up.
    selectShootSuccessText();
    score += sc;
    scoreText->text = std::to_string(score);
}

// Three additions of 0.33 to an empty bar reach 0.99: every third normal kill sends an attack.
void GameUI::increaseDangerBar() {
    dangerBar->setFillAmount(dangerBar->fillAmount() + 0.33f);
    // The limit sits just under 0.99 because the third sum stops short of 1 and float rounding may
    // shave it a little; the second, at 0.66, returns here.
    if (double(dangerBar->fillAmount()) < 0.98) return;
    dangerBar->setFillAmount(0);
    // First full bar only: the window opens two seconds later and holds play, while the attack
    // below is flagged at once. Store and copy are set together, so neither this scene nor a later
    // one repeats it.
    if (helpWindowStatus == 0) {
        startRoutine(showHelpWindow());
        engine().prefs.set(keys::kHelpShown, 1);
        helpWindowStatus = 1;
    }
    instanceOf<DinosaurSpawn>().attackStart = true;
}

// Settles one shot, once the rifle's bolt cycle ends.
void GameUI::checkGameOver() {
    // From here on recordStrike refuses this shot's bullets, so a late strike cannot leave hitted
    // set after the outcome is decided.
    shot.settled = true;
    if (hitted)
        hitted = false;
    else
        loseLife();
    // With one life left, a miss brings the count to 0 in loseLife and the offer follows within
    // the same call.
    if (totalLifes == 0) ShowReviveOptions();
}

int GameUI::openShot() {
    // The number outlives the reset of the record: after shot 4 comes 5, and a bullet still flying
    // with 4 no longer matches.
    const int next = shot.number + 1;
    shot = ShotRecord{};
    shot.number = next;
    hitted = false;
    return shot.number;
}

bool GameUI::recordStrike(int number, Object& dinosaur, Object* receiver) {
    // While shot 5 is open, a strike numbered 4 is turned away, so an old bullet cannot spare the
    // new shot its life.
    if (number != shot.number || shot.settled) {
        engine().log.info("shot " + std::to_string(number) + ": strike on " + dinosaur.name +
                          " after the shot was settled; not counted");
        return false;
    }
    if (shot.struck) return true; // the first strike is the shot's record
    // checkGameOver consumes hitted, whereas shot.struck stays readable in the record until the
    // next openShot.
    shot.struck = hitted = true;
    shot.dinosaur = &dinosaur;
    shot.receiver = receiver;
    shot.time = float(gameTime().time());
    return true;
}

void GameUI::loseLife() {
    // The count drops first because manageLifeImages draws from it, and the fail line goes up
    // before its hiding routine starts, since that routine remembers the number of the line it is
    // to hide.
    totalLifes -= 1;
    selectShootFailText();
    manageLifeImages();
    startRoutine(hideShootStatusText());
}

void GameUI::increseLife(int li) {
    // Changes the count alone; the icons are left as they are.
    totalLifes += li;
}

void GameUI::manageLifeImages() {
    Object& icons = *lifeImages;
    switch (totalLifes) {
    case 0:
        // Hides the holder itself, not its icons; the cases below do not bring it back,
        // UnhideObjects does.
        icons.setActive(false);
        break;
    case 1:
    case 2:
    case 3:
        // With 2 lives, children 0 and 1 show and child 2 hides.
        for (int i = 0; i < 3; ++i)
            icons.child(i)->setActive(i < totalLifes);
        break;
    // There are three icons, so a count above 3 or below 0 leaves them unchanged.
    default:
        break;
    }
    engine().log.info("Remaining Lifes Count......" + std::to_string(totalLifes));
}

int GameUI::checkHighScoreHunt(int sc) {
    return keepBestResult(engine().prefs, keys::kBestHunt, sc);
}
int GameUI::checkHighScoreSurvive(int sc) {
    return keepBestResult(engine().prefs, keys::kBestSurvive, sc);
}

void GameUI::EndtheGame() {
    if (currentMode() == GameMode::Survive)
        // A Hunt scene entered with the Survive flag set has no survive spawner.
        if (RunningDinosaurs* spawner = RunningDinosaurs::instance.get()) spawner->destroySurviveDinosaurs();
    if (StreamVideo* popup = StreamVideo::instance.get()) popup->HideCrossPromotionVideoPopupUI(true);
    // Unlike the spawner and the popup, this object is used without a null test, so a scene that
    // ends a game needs one.
    instanceOf<RewardVideoAds>().SurePressed = false;
    showGameOver();
}

void GameUI::showGameOver() {
    HideOverlap = true;
    // Set together with HideOverlap; update compares against it to hold the clean-up back.
    hideOverlapFrame_ = gameTime().frameCount();
    for (Object* o : {zoomButton.get(), zoomBackground.get(), fireButton.get(), gun.get()})
        o->setActive(false);
    // The help window sets the scale to 0, and the game-over panel must not inherit a stopped
    // clock.
    gameTime().setTimeScale(1);
    gameOver = true;
    gameOverPanel->setActive(true);
    // The loaded scene decides the result shown, not currentMode, because the stored flag can
    // disagree with the scene.
    const int scene = engine().activeSceneIndex();
    if (scene == kHuntScene) {
        CurrentscoreText->text = std::to_string(totalHuntingScore);
        BestScoreText->text = std::to_string(checkHighScoreHunt(totalHuntingScore));
    } else if (scene == kSurviveScene) {
        const int seconds = int(instanceOf<RunningDinosaurs>().tm); // truncated toward zero
        currentTime->text = std::to_string(seconds);
        // The day's runners are not an ordinary game's: a daily run keeps its own best.
        const DailyRun* daily = DailyRun::instance.get();
        // A DailyRun whose date is 0 counts as an ordinary game and goes to the ordinary Survive
        // best.
        const int best = daily && daily->date != 0 ? keepDailyBest(engine().prefs, daily->date, seconds)
                                                   : checkHighScoreSurvive(seconds);
        bestTime->text = std::to_string(best);
    }
}

void GameUI::inspect(Inspector& in) {
    in.field("scoreText", scoreText);
    in.field("score", score);
    in.field("gameOverPanel", gameOverPanel);
    in.field("totalLifes", totalLifes);
    in.field("gun", gun);
    in.field("lifeImages", lifeImages);
    in.field("gameOver", gameOver);
    in.field("shootText", shootText);
    in.field("shootSuccessText", shootSuccessText);
    in.field("shootFailText", shootFailText);
    in.field("hitted", hitted);
    // The shot record is listed flat, one entry per member, under names of its own; the private
    // frame and line counters are left out.
    in.field("shotNumber", shot.number);
    in.field("shotStruck", shot.struck);
    in.field("shotDinosaur", shot.dinosaur);
    in.field("shotReceiver", shot.receiver);
    in.field("shotTime", shot.time);
    in.field("shotSettled", shot.settled);
    in.field("blood", blood);
    in.field("fireButton", fireButton);
    in.field("zoomButton", zoomButton);
    in.field("zoomBackground", zoomBackground);
    in.field("dangerBar", dangerBar);
    in.field("sDinobutton", sDinobutton);
    in.field("dangerIcon", dangerIcon);
    in.field("rDinoIcon", rDinoIcon);
    in.field("rScore", rScore);
    in.field("totalHuntingScore", totalHuntingScore);
    in.field("fpsCamera", fpsCamera);
    in.field("dinoAttacked", dinoAttacked);
    in.field("helpScreen", helpScreen);
    in.field("helpWindowStatus", helpWindowStatus);
    in.field("CurrentscoreText", CurrentscoreText);
    in.field("BestScoreText", BestScoreText);
    in.field("currentTime", currentTime);
    in.field("bestTime", bestTime);
    in.field("HideOverlap", HideOverlap);
    in.field("gunHide", gunHide);
    in.field("CrossHair", CrossHair);
}

std::span<const Operation> GameUI::operations() const {
    // Static storage keeps the returned span valid after the call. Names are bound to methods
    // here, so renaming one means changing both parts of its entry; openShot and recordStrike are
    // not offered.
    static constexpr Operation kOperations[] = {
        operation<&GameUI::increseSdinoScore>("increseSdinoScore"),
        operation<&GameUI::increaseLdinoScore>("increaseLdinoScore"),
        operation<&GameUI::RunningModeScore>("RunningModeScore"),
        operation<&GameUI::increaseScore>("increaseScore"),
        operation<&GameUI::increaseDangerBar>("increaseDangerBar"),
        operation<&GameUI::checkGameOver>("checkGameOver"),
        operation<&GameUI::loseLife>("loseLife"),
        operation<&GameUI::increseLife>("increseLife"),
        operation<&GameUI::manageLifeImages>("manageLifeImages"),
        operation<&GameUI::checkHighScoreHunt>("checkHighScoreHunt"),
        operation<&GameUI::checkHighScoreSurvive>("checkHighScoreSurvive"),
        operation<&GameUI::EndtheGame>("EndtheGame"),
        operation<&GameUI::showGameOver>("showGameOver"),
        operation<&GameUI::selectShootSuccessText>("selectShootSuccessText"),
        operation<&GameUI::selectShootFailText>("selectShootFailText"),
        operation<&GameUI::hideShootStatusText>("hideShootStatusText"),
        operation<&GameUI::playerblood>("playerblood"),
        operation<&GameUI::playerDead>("playerDead"),
        operation<&GameUI::removeBlood>("removeBlood"),
        operation<&GameUI::showHelpWindow>("showHelpWindow"),
        operation<&GameUI::showingHelpWindow>("showingHelpWindow"),
        operation<&GameUI::helpScreenClosed>("helpScreenClosed"),
        operation<&GameUI::gameOverHidingThings>("gameOverHidingThings"),
        operation<&GameUI::hidePlayerObjects>("hidePlayerObjects"),
        operation<&GameUI::ShowReviveOptions>("ShowReviveOptions"),
        operation<&GameUI::ContinueGamePlay>("ContinueGamePlay"),
        operation<&GameUI::resumeGameplay>("resumeGameplay"),
        operation<&GameUI::UnhideObjects>("UnhideObjects"),
        operation<&GameUI::homeButtonClick>("homeButtonClick"),
        operation<&GameUI::replayButtonClick>("replayButtonClick"),
    };
    return kOperations;
}

} // namespace qt
