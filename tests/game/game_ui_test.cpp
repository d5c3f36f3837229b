/*
 * Drives the in-game HUD inside loaded Hunt and Survive scenes and checks what the player would
 * see, together with the spawner state and preferences behind it. The fixtures enter a scene, and
 * the tests then call HUD methods directly in place of shots, hits and button presses. Where an
 * effect comes from per-frame work, such as the survival timer or the removal of dinosaurs, frames
 * are run before looking. HUD, spawners and manager are reached through their singletons, which
 * are set only while a scene that has them is loaded.
 */
#include "dinosaurs/dinosaur_spawn.h"
#include "dinosaurs/running_dinosaurs.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "game_fixture.h"
#include "platform/animation/clip_player.h"
#include "platform/core/prefs.h"
#include "promo/cross_promotion_ads.h"
#include "promo/reward_video_ads.h"
#include "promo/stream_video.h"

#include <array>
#include <set>

namespace qt::testing {
namespace {

// The holder must have a first child that carries a Text; neither is checked here.
std::string childText(const Handle<Object>& holder) {
    return holder->child(0)->get<Text>()->text;
}

class HuntHudTest : public GameTest {
  protected:
    void SetUp() override { enter(kHuntScene); }
    GameUI& hud() { return *GameUI::instance; }
};

TEST_F(HuntHudTest, FeedbackNeverDrawsTheLastLineOfALongerList) {
    hud().shootSuccessText = {"a", "b", "c"};
    std::set<std::string> seen;
    // The set gathers each distinct line drawn. With 300 draws, a line that can come up at random
    // is all but certain to be seen, so the missing "c" means it is out of the draw.
    for (int i = 0; i < 300; ++i) {
        hud().selectShootSuccessText();
        seen.insert(hud().shootText->get<Text>()->text);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));
}

TEST_F(HuntHudTest, FeedbackWithOneLineAlwaysDrawsIt) {
    hud().shootFailText = {"only"};
    for (int i = 0; i < 20; ++i) {
        // Hidden before every draw, so each round proves that the call itself brings the text up
        // again. A list of one is the exception to leaving out the last line, since nothing else
        // could be drawn.
        hud().shootText->setActive(false);
        hud().selectShootFailText();
        EXPECT_TRUE(hud().shootText->activeSelf());
        EXPECT_EQ(hud().shootText->get<Text>()->text, "only");
    }
}

// The expected state after a count: whether the group is shown, and the active flag of each icon
// inside it.
struct IconCase {
    int lives;
    bool group;
    std::array<bool, 3> icons;
};

TEST_F(HuntHudTest, LifeIconsFollowTheLivesAndIgnoreOtherCounts) {
    // The rows run in order on one HUD, and the later ones rely on what the earlier ones left. At
    // 0 only the group is hidden, so the icons keep the pattern of 1 life. The counts 5 and -1
    // then change nothing: the group is still hidden and the icons are still as they were.
    const IconCase cases[] = {{3, true, {true, true, true}},    {2, true, {true, true, false}},
                              {1, true, {true, false, false}},  {0, false, {true, false, false}},
                              {5, false, {true, false, false}}, {-1, false, {true, false, false}}};
    for (const IconCase& c : cases) {
        hud().totalLifes = c.lives;
        hud().manageLifeImages();
        EXPECT_EQ(hud().lifeImages->activeSelf(), c.group) << c.lives;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(hud().lifeImages->child(i)->activeSelf(), c.icons[i]) << c.lives;
    }
}

TEST_F(HuntHudTest, HuntScoreShowsTheSumUnderItsIcon) {
    // Raised first, so that the last check shows scoring takes the warning down. Small and large
    // dinosaurs add to one total, 5 + 20 + 5 = 30, and the label shows that sum.
    hud().dangerIcon->setActive(true);
    hud().increseSdinoScore(5);
    hud().increaseLdinoScore(20);
    hud().increseSdinoScore(5);
    EXPECT_EQ(hud().totalHuntingScore, 30);
    EXPECT_EQ(childText(hud().sDinobutton), "30");
    EXPECT_FALSE(hud().dangerIcon->activeSelf());
}

TEST_F(HuntHudTest, DangerBarFillsInThirdsAndTriggersOnTheThird) {
    DinosaurSpawn& spawner = *DinosaurSpawn::instance;
    // The second round proves that the bar starts again from empty: the third step puts it back to
    // 0 instead of leaving it full, and the next step gives 0.33 once more.
    for (int round = 0; round < 2; ++round) {
        hud().increaseDangerBar();
        EXPECT_FLOAT_EQ(hud().dangerBar->fillAmount(), 0.33f);
        hud().increaseDangerBar();
        EXPECT_FLOAT_EQ(hud().dangerBar->fillAmount(), 0.66f);
        EXPECT_FALSE(spawner.attackStart);
        hud().increaseDangerBar();
        EXPECT_EQ(hud().dangerBar->fillAmount(), 0.0f);
        EXPECT_TRUE(spawner.attackStart);
        // Lowered by hand, because otherwise the check after two steps of the second round would
        // see the first round's attack.
        spawner.attackStart = false;
    }
    EXPECT_EQ(engine.prefs.get(keys::kHelpShown), 1);
}

// Each shot has its own record: a strike counts for the shot its bullet belongs to, and only until
// that shot is settled.
TEST_F(HuntHudTest, AStrikeCountsOnlyForItsOwnShotAndOnlyUntilItIsSettled) {
    Object* dino = engine.createObject("dino");
    // The returned number ties a bullet to its shot. A strike must name the shot that is open now,
    // so a number kept from a settled shot is refused even when a newer shot is open.
    const int first = hud().openShot();
    hud().checkGameOver(); // settled as a miss
    EXPECT_EQ(hud().totalLifes, 2);
    EXPECT_FALSE(hud().recordStrike(first, *dino, nullptr)) << "the late bullet of a settled shot";
    EXPECT_FALSE(hud().hitted);
    const int second = hud().openShot();
    EXPECT_FALSE(hud().recordStrike(first, *dino, nullptr)) << "an earlier shot's bullet";
    EXPECT_FALSE(hud().shot.struck);
    EXPECT_TRUE(hud().recordStrike(second, *dino, nullptr));
    EXPECT_TRUE(hud().hitted);
    EXPECT_EQ(hud().shot.dinosaur.get(), dino);
    // Settling a struck shot costs no life, so the count stays at the 2 left by the earlier miss,
    // and the hit flag is cleared for the next shot.
    hud().checkGameOver();
    EXPECT_EQ(hud().totalLifes, 2);
    EXPECT_FALSE(hud().hitted);
}

// In Hunt mode the revive offer leaves the dinosaurs where they are (they stop following their
// paths); the revive itself clears the field, the attack flag and the warning icon.
TEST_F(HuntHudTest, ReviveClearsTheHuntField) {
    DinosaurSpawn& spawner = *DinosaurSpawn::instance;
    Object* walker = engine.createObject("walker");
    Object* attacker = engine.createObject("attacker");
    // Put straight into the spawner's lists, so the test does not wait for a spawn. The walker and
    // the attacker are in separate lists, and the revive has to empty both.
    spawner.totalDinosaurs.push_back(walker);
    spawner.attackDinosaurs.push_back(attacker);
    hud().dinoAttacked = true;
    hud().dangerIcon->setActive(true);
    hud().ShowReviveOptions();
    frames(2);
    // A handle made from the raw pointer tests false once its object is destroyed, so this shows
    // that the offer left the walker in the scene.
    EXPECT_TRUE(Handle<Object>(walker));
    EXPECT_TRUE(GameManager::instance->gamePaused);

    // Gives the life directly, with no reward video, before play is resumed.
    hud().totalLifes = 1;
    hud().resumeGameplay();
    frames(1);
    EXPECT_TRUE(spawner.totalDinosaurs.empty());
    EXPECT_TRUE(spawner.attackDinosaurs.empty());
    EXPECT_EQ(named("walker"), nullptr);
    EXPECT_EQ(named("attacker"), nullptr);
    EXPECT_FALSE(hud().dinoAttacked);
    EXPECT_FALSE(hud().dangerIcon->activeSelf());
}

// Scene singletons are made afresh by every load; persistent ones are the same objects.
TEST_F(HuntHudTest, LeavingAndComingBackKeepsOnlyThePersistentSingletons) {
    // Handles are kept instead of raw pointers, because they can still be asked after the scene
    // change whether their object lives.
    const Handle<GameUI> hudBefore = GameUI::instance;
    const Handle<RewardVideoAds> adsBefore = RewardVideoAds::instance;
    const Handle<CrossPromotionAds> catalogueBefore = CrossPromotionAds::instance;
    hud().homeButtonClick();
    frames(2);
    EXPECT_FALSE(GameUI::instance);
    engine.loadScene(kHuntScene);
    frames(2);
    EXPECT_TRUE(GameUI::instance);
    EXPECT_FALSE(hudBefore); // its object went with the old scene
    EXPECT_TRUE(adsBefore);
    EXPECT_TRUE(catalogueBefore);
    EXPECT_EQ(RewardVideoAds::instance, adsBefore);
    EXPECT_EQ(CrossPromotionAds::instance, catalogueBefore);
    // Equal handles alone would not reveal a second live copy brought in by the reloaded scene, so
    // the components are counted too.
    EXPECT_EQ(engine.findAll<RewardVideoAds>().size(), 1u); // the scene's own copy stepped aside
}

class SurviveHudTest : public GameTest {
  protected:
    void SetUp() override { enter(kSurviveScene); }
    GameUI& hud() { return *GameUI::instance; }
    RunningDinosaurs& spawner() { return *RunningDinosaurs::instance; }
};

TEST_F(SurviveHudTest, TimerShowsWholeSecondsAndKillCounterCountsRunners) {
    // One more frame brings this to about 59.92, which still shows as "59": the seconds are cut
    // off, not rounded.
    spawner().tm = 59.9f;
    frames(1);
    EXPECT_EQ(spawner().timer->get<Text>()->text, "59");
    hud().RunningModeScore(1);
    hud().RunningModeScore(1);
    EXPECT_EQ(childText(hud().rDinoIcon), "2");
    EXPECT_TRUE(hud().rDinoIcon->get<ClipPlayer>()->isPlaying()); // its default animation
}

// Survival counts time in play only: the revive offer and the "One more life!" panel after it hold
// the timer, which goes on from there once play resumes; at game over it stops for good.
TEST_F(SurviveHudTest, TimerHoldsThroughTheReviveOfferAndTheRewardPanelUntilPlayResumes) {
    frames(60);
    hud().ShowReviveOptions();
    // The held time is read only after the offer has been up for two frames, so the comparison
    // does not depend on the frame in which the timer stops.
    frames(2);
    const float held = spawner().tm;
    frames(30);
    EXPECT_EQ(spawner().tm, held) << "the revive offer";
    StreamVideo::instance->HideCrossPromotionVideoPopupUI(false);
    // The offer is closed and the panel raised by hand, so the hold is tested across the change
    // from one to the other.
    GameManager::instance->RewardedLifePanel->setActive(true);
    frames(30);
    EXPECT_EQ(spawner().tm, held) << "the reward panel";
    GameManager::instance->RewardedLifePanel->setActive(false);
    GameManager::instance->resumeButtonĆlicked();
    frames(30);
    // Thirty frames at 60 a second add 0.5 s to the held time. A timer that had caught up on the
    // pause would be a further second ahead.
    EXPECT_NEAR(spawner().tm, held + 0.5f, 1e-4f);
    hud().EndtheGame();
    const float end = spawner().tm;
    frames(30);
    EXPECT_EQ(spawner().tm, end);
}

TEST_F(SurviveHudTest, RunnersGoInTheFirstFrameOfTheOfferAndAtGameOver) {
    // The runners are bare objects placed in the list, so their going can only come from the
    // spawner's clean-up and not from any behaviour of their own.
    for (const char* name : {"runner1", "runner2"})
        spawner().activeDinosaurs.push_back(engine.createObject(name));
    hud().ShowReviveOptions();
    frames(1);
    EXPECT_TRUE(spawner().activeDinosaurs.empty());
    EXPECT_EQ(named("runner1"), nullptr);

    // The offer has already emptied the list, so a new runner is needed to test the game-over path
    // by itself.
    spawner().activeDinosaurs.push_back(engine.createObject("runner3"));
    hud().EndtheGame();
    frames(1);
    EXPECT_EQ(named("runner3"), nullptr);
    EXPECT_TRUE(spawner().activeDinosaurs.empty());
}

// The best results are stored under "HH" (Hunt score) and "HS" (Survive whole seconds): what a
// store already holds under those keys is the best shown, and a better result is written there.
TEST_F(GameTest, TheGameOverScreenKeepsTheBestResultsUnderTheirStoredKeys) {
    struct Row {
        const char* what;
        int scene;
        int storedBest;
        float result; // points, or seconds survived
        const char* shown;
        int storedAfter;
    };
    // Each mode has one row below its best and one above. Survive cuts 59.9 to 59 before it is
    // shown and stored, and 59 still beats 40.
    const Row rows[] = {
        {"Hunt, below the best", kHuntScene, 25, 10, "25", 25},
        {"Hunt, a new best", kHuntScene, 5, 30, "30", 30},
        {"Survive, a new best in whole seconds", kSurviveScene, 40, 59.9f, "59", 59},
        {"Survive, below the best", kSurviveScene, 70, 12, "70", 70},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const bool hunt = row.scene == kHuntScene;
        // Written out as literals, so a changed key constant, which would lose players' stored
        // results, fails here.
        const char* key = hunt ? "HH" : "HS";
        const char* otherKey = hunt ? "HS" : "HH";
        engine.prefs.set(key, row.storedBest);
        // A value no row reaches: if a result were compared with or written to the wrong mode's
        // key, the shown text or this number would give it away.
        engine.prefs.set(otherKey, 1000);
        // Each row enters its scene again, so the HUD and the spawner do not carry over a finished
        // game.
        enter(row.scene);
        GameUI& hud = *GameUI::instance;
        if (hunt)
            hud.totalHuntingScore = int(row.result);
        else
            RunningDinosaurs::instance->tm = row.result;
        hud.EndtheGame();
        EXPECT_EQ((hunt ? hud.BestScoreText : hud.bestTime)->text, row.shown);
        EXPECT_EQ(engine.prefs.get(key), row.storedAfter);
        EXPECT_EQ(engine.prefs.get(otherKey), 1000) << "the other mode's best is left alone";
    }
}

} // namespace
} // namespace qt::testing
