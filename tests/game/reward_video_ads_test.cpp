#include "game/game_manager.h"
#include "game/game_ui.h"
#include "game_fixture.h"
#include "platform/ads/rewarded_video.h"
#include "platform/core/prefs.h"
#include "promo/reward_video_ads.h"
#include "promo/stream_video.h"

namespace qt::testing {
namespace {

// A lost Hunt game whose player has asked to continue.
class ReviveTest : public GameTest {
  protected:
    void SetUp() override {
        enter(kHuntScene);
        hud().totalLifes = 1;
        hud().checkGameOver(); // a miss at the last life opens the offer
        engine.prefs.set(keys::kReviveGame, 1);
        ads().SurePressed = true;
    }
    GameUI& hud() { return *GameUI::instance; }
    RewardVideoAds& ads() { return *RewardVideoAds::instance; }
    bool popupOpen() { return StreamVideo::instance->WatchVideoPopupImage->enabled(); }
};

// The reward may arrive before or after the close within the frame; the lives are read at its end.
TEST_F(ReviveTest, RewardAndCloseInTheSameFrameReviveInEitherOrder) {
    for (bool rewardFirst : {true, false}) {
        SetUp();
        const ads::Reward reward{"life", 1};
        if (rewardFirst) ads().HandleRewardBasedVideoRewarded(reward);
        ads().HandleRewardBasedVideoClosed();
        if (!rewardFirst) ads().HandleRewardBasedVideoRewarded(reward);
        frames(1);
        EXPECT_EQ(hud().totalLifes, 1) << rewardFirst;
        EXPECT_FALSE(hud().gameOver) << rewardFirst;
        EXPECT_TRUE(ads().userRewarded) << rewardFirst;
        EXPECT_TRUE(GameManager::instance->RewardedLifePanel->activeSelf()) << rewardFirst;
        EXPECT_EQ(engine.prefs.get(keys::kReviveGame), 0) << rewardFirst;
        EXPECT_FALSE(popupOpen()) << rewardFirst;
        GameManager::instance->RewardedLifePanel->setActive(false);
    }
}

TEST_F(ReviveTest, ARewardGivesNoLifeUnlessThePlayerAskedToContinue) {
    engine.prefs.set(keys::kReviveGame, 0);
    ads().HandleRewardBasedVideoRewarded({"life", 1});
    EXPECT_EQ(hud().totalLifes, 0);
    ads().HandleRewardBasedVideoClosed();
    frames(1);
    EXPECT_TRUE(hud().gameOver);
}

// Closed unpaid while the popup is still open: the game ends and the promotion rotation steps
// back, so that the same game is offered next time.
TEST_F(ReviveTest, AnUnpaidCloseWithThePopupOpenEndsTheGameAndStepsTheRotationBack) {
    ASSERT_TRUE(popupOpen());
    engine.prefs.set(keys::kNextGameIndex, 3);
    ads().HandleRewardBasedVideoClosed();
    EXPECT_FALSE(ads().SurePressed); // with a network the next video is asked for at once
    frames(1);
    EXPECT_TRUE(hud().gameOver);
    EXPECT_EQ(engine.prefs.get(keys::kNextGameIndex), 2);
    EXPECT_FALSE(popupOpen());
}

TEST_F(ReviveTest, WithoutANetworkACloseKeepsThePlayerWaiting) {
    setInternetReachability(Reachability::NotReachable);
    ads().HandleRewardBasedVideoClosed();
    EXPECT_TRUE(ads().SurePressed);
    setInternetReachability(Reachability::ViaLocalNetwork);
}

} // namespace
} // namespace qt::testing
