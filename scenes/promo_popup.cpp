// The popup of the revive offer: a promoted game's video and title, a store button, and the
// offer's two controls. The frame's enabled state is the popup's open state.
#include "game/game_ui.h"
#include "menu/loading_circle.h"
#include "menu/sound_manager.h"
#include "platform/video/video_player.h"
#include "promo/stream_video.h"
#include "scenes/hud_icons.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/ui_kit.h"

namespace qt::scene {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};

Button* offerControl(Engine& e, Object& frame, const std::string& name, float x, const std::string& caption,
                     Vec4 colour, SoundManager& sound) {
    Button* b = button(e, frame, name, at({0.5f, 0}, {x, 64}, {300, 80}), caption, colour);
    b->addCall(sound, "makebuttonClickSound");
    return b;
}

} // namespace

void buildPromoPopup(Engine& e, const ModeScene& s, Object& canvas) {
    Object& root = *group(e, canvas, "CrossPromotionPopup", fill());
    Image* backdrop = image(e, root, "WatchVideoPanel", fill(), colour::dimmer);
    Image* frame = image(e, root, "WatchVideoPopup", at(kMiddle, {0, 0}, {800, 560}), colour::window);
    Object& f = frame->object();

    Image* mask = image(e, f, "VideoMask", at(kMiddle, {-120, 30}, {480, 290}), {0, 0, 0, 1}, false);
    // Everything visible in the frame hides with the popup's objects, so the question rides on the mask.
    label(e, mask->object(), "OfferText", at({0.5f, 1}, {120, 60}, {700, 56}),
          "Continue? Watch a video for one more life.", 32);
    auto* video = group(e, mask->object(), "VideoImage", fill())->add<RawImage>();
    video->raycastTarget = false;
    Image* loading = image(e, f, "LoadingIndicator", at(kMiddle, {-120, 30}, {90, 90}), {1, 1, 1, 0}, false);
    loading->sprite = spinnerIcon();
    loading->object().add<LoadingCircle>()->setEnabled(false); // spins only while the video prepares
    Text* gameTitle = label(e, f, "GameTitle", at(kMiddle, {250, 90}, {260, 90}), "", 34);
    Button* promo = button(e, f, "VideoPromoButton", at(kMiddle, {250, -20}, {220, 72}), "Get it");
    Button* noThanks = offerControl(e, f, "NoThanks", -170, "No thanks", {0.35f, 0.35f, 0.35f, 1}, s.sound);
    Button* watchNow = offerControl(e, f, "WatchNow", 170, "Watch now", colour::control, s.sound);
    noThanks->addCall(s.hud, "EndtheGame");
    watchNow->addCall(s.hud, "ContinueGamePlay");

    // The video's texture keeps the proportions of the picture it fills.
    auto* player = root.add<VideoPlayer>();
    player->renderWidth = 640;
    player->renderHeight = 386;
    auto* popup = root.add<StreamVideo>();
    popup->DefaultVideoToPlay = builtInClip("promo_default.mp4");
    popup->rawImage = video;
    popup->VideoPromoButton = promo;
    popup->NoThanks = noThanks;
    popup->WatchNow = watchNow;
    popup->GameTitle = gameTitle;
    popup->WatchVideoPanelImage = backdrop;
    popup->WatchVideoPopupImage = frame;
    popup->MaskImage = mask;
    popup->LoadingIndicatorImage = loading;
    gameTitle->text = popup->DefaultTitle;
}

} // namespace qt::scene
