// Every scene can be the first of a run (the runner starts any of them), so each holds the
// persistent singletons it relies on; in later scenes these copies step aside.
#include "promo/cross_promotion_ads.h"
#include "promo/find_net.h"
#include "promo/game_startup.h"
#include "promo/reward_video_ads.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/ui_kit.h"

namespace qt::scene {

namespace {

// The start-up's loading screen over everything; the start-up takes it away as it is created.
Object* loadingCanvas(Engine& e) {
    Object* c = canvas(e, "LoadingCanvas", 3000);
    image(e, *c, "LoadingBackdrop", fill(), {0.04f, 0.05f, 0.04f, 1});
    label(e, *c, "LoadingCanvasText", at({0.5f, 0.5f}, {0, 0}, {600, 80}), "Quarry Trail", 56);
    return c;
}

} // namespace

void buildPersistentServices(Engine& e) {
    Object* startup = e.createObject("GameStartup");
    startup->add<GameStartup>()->LoadingCanvas = loadingCanvas(e);
    startup->add<FindNet>();
    e.createObject("CrossPromotionAds")->add<CrossPromotionAds>();
    e.createObject("RewardVideoAds")->add<RewardVideoAds>();
}

} // namespace qt::scene
