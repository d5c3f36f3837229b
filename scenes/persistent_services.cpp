// Every scene can be the first of a run (the runner starts any of them), so each holds the
// persistent singletons it relies on; in later scenes these copies step aside.
#include "promo/cross_promotion_ads.h"
#include "promo/reward_video_ads.h"
#include "scenes/mode_scene_parts.h"

namespace qt::scene {

void buildPersistentServices(Engine& e) {
    e.createObject("CrossPromotionAds")->add<CrossPromotionAds>();
    e.createObject("RewardVideoAds")->add<RewardVideoAds>();
}

} // namespace qt::scene
