/*
 * Runs the popup as a cycle of choosing, preparing and showing. Closing it with false requests a
 * choice, which can end in present(): that sets the title and the package behind the button, then
 * starts PrepareVideo on the one shared player. The video can thus load while the popup is hidden,
 * and either ShowCrossPromotionVideoPopupUI or the end of PrepareVideo swaps the indicator for the
 * picture, whichever comes later.
 */
#include "promo/stream_video.h"

#include "base/pref_keys.h"
#include "base/singleton.h"
#include "menu/loading_circle.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"
#include "platform/core/reachability.h"
#include "platform/core/settings.h"
#include "platform/video/video_player.h"
#include "promo/promoted_game.h"

namespace qt {

// The first live popup of the scene wins; it starts closed, with the first video on its way.
void StreamVideo::awake() {
    claimIfNoLiveInstance(this);
    DefaultTitle = gameSettings().text("defaultPromoTitle", DefaultTitle);
    DefaultPackage = gameSettings().text("defaultPromoPackage", DefaultPackage);
    videoPlayer = Handle<VideoPlayer>(object().get<VideoPlayer>());
    // Comes last: the request made here can reach ShowDefault, which reads DefaultTitle, and
    // PrepareVideo, which gives up without a videoPlayer.
    HideCrossPromotionVideoPopupUI(false);
}

bool StreamVideo::InternetStatus() {
    return internetReachability() != Reachability::NotReachable;
}

void StreamVideo::PlayCrossPromotionVideo() {
    ShowCrossPromotionVideoPopupUI();
}

void StreamVideo::ShowCrossPromotionVideoPopupUI() {
    WatchVideoPanelImage->setEnabled(true);
    WatchVideoPopupImage->setEnabled(true);
    showPopupObjects(true);
    if (videoPlayer && videoPlayer->isPrepared()) {
        LoadingIndicatorImage->color.a = 0;
        rawImage->color.a = 1;
    } else {
        // Still preparing: a faint spinning indicator until the video is ready.
        rawImage->color.a = 0;
        LoadingIndicatorImage->color.a = 0.35f;
        setSpinner(true);
    }
    if (videoPlayer) videoPlayer->Play();
}

// True closes without a new choice, so the title, the button's package and NextGameIndex stay as
// they are.
void StreamVideo::HideCrossPromotionVideoPopupUI(bool isGameOverHappened) {
    WatchVideoPanelImage->setEnabled(false);
    WatchVideoPopupImage->setEnabled(false);
    showPopupObjects(false);
    LoadingIndicatorImage->color.a = 0;
    setSpinner(false);
    if (!isGameOverHappened) RequestCrossPromotionVideo();
}

void StreamVideo::showPopupObjects(bool shown) {
    // The casts give the list one element type. Backdrop and frame are left out because their
    // enabled flag switches them; the indicator is hidden by its alpha.
    for (Component* c :
         {static_cast<Component*>(MaskImage.get()), static_cast<Component*>(rawImage.get()),
          static_cast<Component*>(GameTitle.get()), static_cast<Component*>(VideoPromoButton.get()),
          static_cast<Component*>(NoThanks.get()), static_cast<Component*>(WatchNow.get())})
        c->object().setActive(shown);
}

void StreamVideo::setSpinner(bool on) {
    if (auto* spinner = LoadingIndicatorImage->object().get<LoadingCircle>()) spinner->setEnabled(on);
}

void StreamVideo::ShowDefault() {
    // No package means DefaultPackage at the tap; no address means the built-in clip.
    present(DefaultTitle, std::nullopt, std::nullopt);
}

// The promo button's one action of the choice replaces the previous choice's.
void StreamVideo::present(const std::string& title, std::optional<std::string> package,
                          std::optional<std::string> url) {
    GameTitle->text = title;
    presentedPackage_ = std::move(package);
    auto& actions = VideoPromoButton->onClick;
    // Without this, each choice would add one more call and a single tap would open the store page
    // several times. Calls aimed at other targets stay.
    std::erase_if(actions, [this](const ClickAction& a) { return a.target.get() == this; });
    // The text must match the name given in operations(), where it stands for
    // openPresentedStorePage.
    VideoPromoButton->addCall(*this, "OnClickPresented");
    startRoutine(PrepareVideo(std::move(url)));
}

void StreamVideo::openPresentedStorePage() {
    OnClick(presentedPackage_.value_or(DefaultPackage));
}

Routine StreamVideo::PrepareVideo(std::optional<std::string> url) {
    // 1.-3. a looping, muted player on the address or the built-in clip
    VideoPlayer* player = videoPlayer.get();
    // Without a player the title and button set by present() still work; just the video is
    // skipped.
    if (!player) co_return;
    player->playOnAwake = false;
    player->isLooping = true;
    player->aspectRatio = VideoPlayer::AspectRatio::FitInside;
    player->SetDirectAudioMute(0, true);
    player->audioOutputMode = VideoPlayer::AudioOutputMode::None;
    if (url) {
        player->source = VideoPlayer::Source::Url;
        player->url = *url;
    } else {
        // The built-in clip itself: a player left on an earlier choice's address would play that
        // game's cached video under the default game's title.
        player->source = VideoPlayer::Source::VideoClip;
        player->clip = DefaultVideoToPlay;
    }
    // The raw pointer is not used after this: the wait spans frames, so the handle is read again
    // each time.
    player->Prepare();
    // 4. no time limit: a source that never plays keeps the indicator spinning
    while (!videoPlayer || !videoPlayer->isPrepared())
        co_await wait::nextFrame();
    // 5.
    gameLog().info("Done Preparing Video");
    rawImage->color.a = 1;
    LoadingIndicatorImage->color.a = 0;
    setSpinner(false);
    // The texture is taken once the player is prepared; showing the popup changes only alphas and
    // relies on this assignment.
    rawImage->texture = videoPlayer->texture();
}

bool StreamVideo::GameInstalled(const std::string& bundleID) {
    return isGameInstalled(bundleID);
}

void StreamVideo::OnClick(const std::string& pckgName) {
    openStorePage(pckgName);
}

// The next choice starts again at the game shown last.
void StreamVideo::VideoAdWatchClosedWithoutReward() {
    // Showing entry 3 left the index at 4, so 3 is stored again. From 0 it becomes -1, which
    // RequestCrossPromotionVideo resets to 0.
    Prefs& prefs = gamePrefs();
    prefs.set(keys::kNextGameIndex, prefs.get(keys::kNextGameIndex) - 1);
}

void StreamVideo::inspect(Inspector& in) {
    in.field("rawImage", rawImage);
    in.field("videoPlayer", videoPlayer);
    in.field("DefaultVideoToPlay", DefaultVideoToPlay.path);
    in.field("VideoPromoButton", VideoPromoButton);
    in.field("NoThanks", NoThanks);
    in.field("WatchNow", WatchNow);
    in.field("GameTitle", GameTitle);
    in.field("DefaultTitle", DefaultTitle);
    in.field("DefaultPackage", DefaultPackage);
    in.field("WatchVideoPanelImage", WatchVideoPanelImage);
    in.field("WatchVideoPopupImage", WatchVideoPopupImage);
    in.field("MaskImage", MaskImage);
    in.field("LoadingIndicatorImage", LoadingIndicatorImage);
}

std::span<const Operation> StreamVideo::operations() const {
    // Static, because the returned span refers to this array after the call ends.
    static constexpr Operation kOperations[] = {
        operation<&StreamVideo::PlayCrossPromotionVideo>("PlayCrossPromotionVideo"),
        operation<&StreamVideo::ShowCrossPromotionVideoPopupUI>("ShowCrossPromotionVideoPopupUI"),
        operation<&StreamVideo::HideCrossPromotionVideoPopupUI>("HideCrossPromotionVideoPopupUI"),
        operation<&StreamVideo::RequestCrossPromotionVideo>("RequestCrossPromotionVideo"),
        operation<&StreamVideo::ShowFirstGameFromJson>("ShowFirstGameFromJson"),
        operation<&StreamVideo::ShowDefault>("ShowDefault"),
        operation<&StreamVideo::VideoAdWatchClosedWithoutReward>("VideoAdWatchClosedWithoutReward"),
        operation<&StreamVideo::openPresentedStorePage>("OnClickPresented"),
    };
    return kOperations;
}

} // namespace qt
