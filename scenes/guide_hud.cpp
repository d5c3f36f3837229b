// The first-round guide's hint line and the spotting aid, each an object of its own on the HUD's
// canvas. The line sits low at the left edge: clear of the lens, the cross and the controls' column
// (on either side), over the valley or the black beside the scope.
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/core/engine.h"
#include "scenes/hud_icons.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/ui_kit.h"
#include "sniper/first_round_guide.h"
#include "sniper/fps_controller.h"
#include "sniper/gun.h"
#include "sniper/range_finder.h"
#include "sniper/spotting_aid.h"

namespace qt::scene {

void buildGuide(Engine& e, const ModeScene& scene, const world::PlayerRig& rig, Object& canvas) {
    Gun* gun = rig.rifle->get<Gun>();
    auto* aid = e.createObject("SpottingAid")->add<SpottingAid>();
    aid->gun = gun;
    aid->mark = markIcon();

    Image* panel = image(e, canvas, "GuideHint", at({0, 0}, {186, 112}, {332, 136}), {0, 0, 0, 0.55f}, false);
    Text* line = label(e, panel->object(), "GuideHintText", at({0.5f, 0.5f}, {0, 0}, {308, 124}), "", 30,
                       Text::Align::Left);
    auto* guide = e.createObject("FirstRoundGuide")->add<FirstRoundGuide>();
    guide->gun = gun;
    guide->look = rig.root->get<FPSController>();
    guide->finder = rig.rifle->get<RangeFinder>();
    guide->hintPanel = &panel->object();
    guide->hintText = line;
    guide->lensShare = aid->lensShare;
    panel->object().setActive(false);
    const GameUI& hud = scene.hud;
    const GameManager& manager = scene.manager;
    aid->avoid = {hud.lifeImages, hud.fireButton,      hud.zoomButton,    hud.zoomBackground,
                  hud.dangerIcon, manager.pauseButton, manager.HideTimer, &panel->object()};
}

} // namespace qt::scene
