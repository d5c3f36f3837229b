/*
 * Drives the promotion popup from a cached catalogue to the title, video and store page it
 * presents. A test first writes the catalogue, the stored position, the settings and the
 * reachability, because create() activates the popup and that already makes the first choice.
 * Further choices come from choose(), and each one starts from the position that the previous one
 * left in the prefs. The video tests then run frames until the player logs that it is prepared.
 */
#include "base/pref_keys.h"
#include "platform/core/prefs.h"
#include "platform/core/settings.h"
#include "platform/core/ui.h"
#include "platform/video/video_player.h"
#include "platform/video/video_system.h"
#include "promo/cross_promotion_ads.h"
#include "promo/stream_video.h"
#include "promo_fixture.h"

#include <nlohmann/json.hpp>

namespace qt::testing {
namespace {

// Tests that use these addresses look at titles, positions and the player's source, so no video
// has to load from them.
const std::vector<Video> kVideos = {{"https://127.0.0.1:1/a.mp4", "com.tidewell.alpha", "Alpha"},
                                    {"https://127.0.0.1:1/b.mp4", "com.tidewell.bravo", "Bravo"},
                                    {"https://127.0.0.1:1/c.mp4", "com.tidewell.charlie", "Charlie"}};

// The popup's widgets, its video player and the catalogue component beside it.
class PopupTest : public PromoTest {
  protected:
    StreamVideo* popup = nullptr;

    PopupTest() {
        engine.addSystem<VideoSystem>();
        engine.createObject("CrossPromotionAds")->add<CrossPromotionAds>();
    }

    Object* widget(const char* name) { return engine.createObject(name, &popupObject()); }
    // Made on first use and then kept, so that the widgets and the popup component share one root
    // whichever is asked for first.
    Object& popupObject() {
        if (!root_) root_ = engine.createObject("Popup");
        return *root_;
    }
    // Builds the popup; its creation makes the scene's first choice.
    void create() {
        Object& root = popupObject();
        root.setActive(false); // awake waits for the fields, as in a scene build
        auto* player = root.add<VideoPlayer>();
        player->renderWidth = 64;
        player->renderHeight = 36;
        popup = root.add<StreamVideo>();
        popup->rawImage = widget("VideoImage")->add<RawImage>();
        popup->VideoPromoButton = widget("VideoPromoButton")->add<Button>();
        popup->NoThanks = widget("NoThanks")->add<Button>();
        popup->WatchNow = widget("WatchNow")->add<Button>();
        popup->GameTitle = widget("GameTitle")->add<Text>();
        popup->WatchVideoPanelImage = widget("WatchVideoPanel")->add<Image>();
        popup->WatchVideoPopupImage = widget("WatchVideoPopup")->add<Image>();
        popup->MaskImage = widget("VideoMask")->add<Image>();
        popup->LoadingIndicatorImage = widget("LoadingIndicator")->add<Image>();
        popup->DefaultVideoToPlay = builtInClip("promo_default.mp4");
        // Every field has to be assigned above this line, as activation wakes the popup and it
        // chooses a game at once.
        root.setActive(true);
    }
    void withCatalogue(const std::vector<Video>& videos) {
        cache(cataloguePath(), catalogueDocument("1", {}, videos));
    }
    std::string title() const { return popup->GameTitle->text; }
    // The stored position is one past the game last shown and isn't wrapped when stored: after the
    // last of three it reads 3.
    int next() const { return engine.prefs.get(keys::kNextGameIndex); }
    // Hiding the popup is what picks the next game, so tests step the rotation this way without
    // showing it.
    void choose() { popup->HideCrossPromotionVideoPopupUI(false); }

  private:
    Object* root_ = nullptr;
};

TEST_F(PopupTest, TheRotationWrapsFromTheLastEntryToTheFirst) {
    withCatalogue(kVideos);
    create();
    // The first pair comes from the choice made inside create(), so three more choices are enough
    // to see the wrap.
    std::vector<std::pair<std::string, int>> seen{{title(), next()}};
    for (int i = 0; i < 3; ++i) {
        choose();
        seen.emplace_back(title(), next());
    }
    // After Charlie the position is 3, past the end of the list, so the next choice takes entry 0
    // and stores 1.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                        {"Alpha", 1}, {"Bravo", 2}, {"Charlie", 3}, {"Alpha", 1}}));
}

TEST_F(PopupTest, InstalledGamesArePassedOver) {
    withCatalogue(kVideos);
    // The search starts at Bravo, which is installed, moves on to Charlie at index 2 and stores 3.
    engine.prefs.set(keys::kNextGameIndex, 1);
    engine.settings.set("installedPackages", std::vector<std::string>{"com.tidewell.bravo"});
    create();
    EXPECT_EQ(title(), "Charlie");
    EXPECT_EQ(next(), 3);
}

TEST_F(PopupTest, WithEveryGameInstalledTheFirstIsShown) {
    withCatalogue(kVideos);
    // Starting at Charlie shows that the fallback is the first entry and not the one at the stored
    // position.
    engine.prefs.set(keys::kNextGameIndex, 2);
    engine.settings.set(
        "installedPackages",
        std::vector<std::string>{"com.tidewell.alpha", "com.tidewell.bravo", "com.tidewell.charlie"});
    create();
    EXPECT_EQ(title(), "Alpha");
    EXPECT_EQ(next(), 1);
}

TEST_F(PopupTest, AnEmptyListPresentsNothing) {
    withCatalogue({});
    create();
    EXPECT_EQ(title(), "");
}

TEST_F(PopupTest, AStoredPositionBelowZeroStartsAtTheFirstEntry) {
    withCatalogue(kVideos);
    engine.prefs.set(keys::kNextGameIndex, -1);
    create();
    EXPECT_EQ(title(), "Alpha");
    EXPECT_EQ(next(), 1);
}

TEST_F(PopupTest, AnUnpaidVideoMakesTheNextChoiceTheSameGame) {
    withCatalogue(kVideos);
    create();
    EXPECT_EQ(title(), "Alpha");
    // The position is already 1 here, so without this call the next choice would be Bravo.
    popup->VideoAdWatchClosedWithoutReward();
    choose();
    EXPECT_EQ(title(), "Alpha");
}

TEST_F(PopupTest, OfflineTheDefaultGameAndTheBuiltInClipPlay) {
    withCatalogue(kVideos);
    setInternetReachability(Reachability::NotReachable);
    create();
    EXPECT_EQ(title(), "Harbor Bakery");
    // The default game stands outside the rotation and leaves the stored position where it was.
    EXPECT_EQ(next(), 0);
    popup->ShowCrossPromotionVideoPopupUI();
    // Until the video is prepared the indicator is visible and the picture fully transparent; the
    // checks after the frames expect the two swapped.
    EXPECT_FLOAT_EQ(popup->LoadingIndicatorImage->color.a, 0.35f); // still preparing
    EXPECT_FLOAT_EQ(popup->rawImage->color.a, 0);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_TRUE(logged("Done Preparing Video"));
    EXPECT_FLOAT_EQ(popup->rawImage->color.a, 1);
    EXPECT_FLOAT_EQ(popup->LoadingIndicatorImage->color.a, 0);
    ASSERT_TRUE(popup->rawImage->texture);
    // The version grows when the texture gets a new picture. The 30 frames below are half a second
    // of engine time, enough for the clip to move on.
    const auto version = popup->rawImage->texture->version;
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_GT(popup->rawImage->texture->version, version); // a moving picture
    popup->VideoPromoButton->click();
    EXPECT_TRUE(logged("market://details?id=com.tidewell.harborbakery"));
}

// Offline after an online choice: the default game with the built-in clip, not the default title
// over the previous game's cached video.
TEST_F(PopupTest, OfflineAfterAnOnlineChoiceTheDefaultGameComesWithTheBuiltInClip) {
    withCatalogue(kVideos);
    create();
    ASSERT_EQ(title(), "Alpha");
    // Makes sure the player really held an address before going offline, so that the clip found
    // below must come from the second choice.
    ASSERT_EQ(popup->videoPlayer->source, VideoPlayer::Source::Url);
    setInternetReachability(Reachability::NotReachable);
    choose();
    EXPECT_EQ(title(), "Harbor Bakery");
    EXPECT_EQ(popup->videoPlayer->source, VideoPlayer::Source::VideoClip);
    EXPECT_EQ(popup->videoPlayer->clip.path, popup->DefaultVideoToPlay.path);
    for (int i = 0; i < 5 && !logged("Done Preparing Video"); ++i)
        frame();
    EXPECT_TRUE(logged("Done Preparing Video"));
    popup->VideoPromoButton->click();
    EXPECT_TRUE(logged("market://details?id=com.tidewell.harborbakery"));
}

// Of a catalogue's thousands of videos only the first 64 take part in the rotation.
TEST_F(PopupTest, TheRotationGoesThroughTheFirstSixtyFourVideos) {
    std::vector<Video> videos;
    for (int i = 0; i < 100; ++i)
        videos.push_back({"https://127.0.0.1:1/" + std::to_string(i) + ".mp4",
                          "com.tidewell.game" + std::to_string(i), "Game " + std::to_string(i)});
    withCatalogue(videos);
    // Index 63 is the last that takes part. Showing it stores 64, which counts as past the end
    // although the catalogue has 100 entries.
    engine.prefs.set(keys::kNextGameIndex, 63);
    create();
    EXPECT_EQ(title(), "Game 63");
    choose();
    EXPECT_EQ(title(), "Game 0") << "past the 64th: from the start";
    EXPECT_EQ(next(), 1);
    // Entry 80 exists in the catalogue but lies beyond the first 64, so the choice goes back to
    // the start.
    engine.prefs.set(keys::kNextGameIndex, 80);
    choose();
    EXPECT_EQ(title(), "Game 0");
}

TEST_F(PopupTest, WithoutACachedCatalogueTheDefaultGameIsShown) {
    // The fixture empties its data folder for each test, so no catalogue file is there to read.
    create();
    EXPECT_EQ(title(), "Harbor Bakery");
}

TEST_F(PopupTest, TheDefaultGameComesFromTheSettingsWhenGiven) {
    engine.settings.set("defaultPromoTitle", "Moss Maze");
    engine.settings.set("defaultPromoPackage", "com.tidewell.mossmaze");
    create();
    EXPECT_EQ(title(), "Moss Maze");
    popup->VideoPromoButton->click();
    EXPECT_TRUE(logged("market://details?id=com.tidewell.mossmaze"));
}

TEST_F(PopupTest, ThePromoButtonOpensOnlyTheShownGamesStorePage) {
    withCatalogue(kVideos);
    create();
    // With the choice made in create() this is the third game, so Alpha and Bravo have each had
    // their turn on the button.
    choose();
    choose();
    EXPECT_EQ(title(), "Charlie");
    popup->VideoPromoButton->click();
    EXPECT_TRUE(logged("market://details?id=com.tidewell.charlie"));
    EXPECT_FALSE(logged("market://details?id=com.tidewell.alpha"));
    EXPECT_FALSE(logged("market://details?id=com.tidewell.bravo"));
    // Each choice must replace the button's listener. If they piled up, one click would open the
    // store pages of all three games.
    EXPECT_EQ(popup->VideoPromoButton->onClick.size(), 1u);
}

TEST_F(PopupTest, AHostileVideoEntryIsRefusedAndTheIndicatorKeepsSpinning) {
    // The address is the only thing wrong with this entry, and the refusal must leave the popup
    // waiting rather than showing a picture.
    withCatalogue({{"file:///etc/passwd", "com.tidewell.alpha", "Alpha"}});
    create();
    popup->ShowCrossPromotionVideoPopupUI();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_TRUE(logged("video: refused address \"file:///etc/passwd\""));
    EXPECT_FALSE(logged("Done Preparing Video"));
    EXPECT_FLOAT_EQ(popup->LoadingIndicatorImage->color.a, 0.35f);
}

TEST_F(PopupTest, ACatalogueVideoIsFetchedAndShown) {
    std::string clip;
    // The server hands out the built-in clip's own bytes, so the player gets a video it can
    // decode. The read is limited to 8 MiB.
    ASSERT_TRUE(readSmallFile(builtInClip("promo_default.mp4").path, 8 << 20, clip));
    server.route("/alpha.mp4", {.body = clip});
    withCatalogue({{server.base() + "/alpha.mp4", "com.tidewell.alpha", "Alpha"}});
    create();
    popup->ShowCrossPromotionVideoPopupUI();
    settle();
    // The fetched file is written off the main thread: a few frames more.
    for (int i = 0; i < 2000 && !logged("Done Preparing Video"); ++i)
        frame();
    EXPECT_TRUE(logged("Done Preparing Video"));
    // Choosing the game and showing the popup together may cost only one request.
    EXPECT_EQ(server.hits("/alpha.mp4"), 1);
    EXPECT_FLOAT_EQ(popup->rawImage->color.a, 1);
}

} // namespace
} // namespace qt::testing
