// Every scene can be the first of a run (the runner starts any of them), so each holds the
// persistent singletons it relies on; in later scenes these copies step aside.
#include "menu/frame_rate_counter.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "promo/cross_promotion_ads.h"
#include "promo/find_net.h"
#include "promo/game_startup.h"
#include "promo/reward_video_ads.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/ui_kit.h"
#include "services/facebook_event.h"
#include "services/game_events.h"
#include "services/local_notification.h"

namespace qt::scene {

namespace {

// The start-up's loading screen over everything; the start-up takes it away as it is created.
Object* loadingCanvas(Engine& e) {
    Object* c = canvas(e, "LoadingCanvas", 3000);
    image(e, *c, "LoadingBackdrop", fill(), {0.04f, 0.05f, 0.04f, 1});
    label(e, *c, "LoadingCanvasText", at({0.5f, 0.5f}, {0, 0}, {600, 80}), "Quarry Trail", 56);
    return c;
}

// Messaging and the app activations ride on one persistent object. Only the first scene of a
// run holds it: a later copy would report one more activation with every scene load.
void buildGameEvents(Engine& e) {
    if (GameEvents::instance) return;
    Object* events = e.createObject("GameEvents");
    events->add<GameEvents>();
    events->add<FacebookEvent>();
}

void buildLocalNotification(Engine& e) {
    auto* notification = e.createObject("LocalNotification")->add<LocalNotification>();
    notification->notificationTitle = "Quarry Trail";
    notification->notificationText = "The herd is back in the valley. Your rifle is waiting.";
}

// Over every other canvas, at the foot of the screen's middle, where no control sits.
void buildFrameRateCounter(Engine& e) {
    if (!e.settings.flag("showFrameRate", false) || FrameRateCounter::instance) return;
    Object* overlay = canvas(e, "FrameRateCanvas", 4000);
    Text* text = label(e, *overlay, "FrameRateText", at({0.5f, 0}, {0, 18}, {400, 28}), "", 20);
    overlay->add<FrameRateCounter>()->label = Handle<Text>(text);
}

} // namespace

void buildPersistentServices(Engine& e) {
    Object* startup = e.createObject("GameStartup");
    startup->add<GameStartup>()->LoadingCanvas = loadingCanvas(e);
    startup->add<FindNet>();
    e.createObject("CrossPromotionAds")->add<CrossPromotionAds>();
    e.createObject("RewardVideoAds")->add<RewardVideoAds>();
    buildGameEvents(e);
    buildLocalNotification(e);
    buildFrameRateCounter(e);
}

} // namespace qt::scene
