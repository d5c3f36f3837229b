#include "sniper/fps_input_controller_mobile.h"

#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/gui.h"
#include "platform/core/inspector.h"
#include "platform/core/ui.h"
#include "platform/render/renderer.h"
#include "sniper/fps_controller.h"
#include "sniper/gun.h"
#include "sniper/gun_handdle.h"

namespace qt {

namespace {

bool playHeld() {
    const GameManager* manager = GameManager::instance.get();
    return manager && manager->gamePaused;
}

bool gameOver() {
    const GameUI* hud = GameUI::instance.get();
    return hud && hud->gameOver;
}

} // namespace

void FPSInputControllerMobile::awake() {
    FPSmotor = object().get<FPSController>();
    gunHanddle = object().get<GunHanddle>();
}

void FPSInputControllerMobile::start() {
    instance = this;
    gUI = GameUI::instance;
    const Input& input = engine().input;
    touchAim.ButtonArea.width = float(input.screenWidth());
    touchAim.ButtonArea.height = float(input.screenHeight());
    touchAim.computeArea(input.screenWidth(), input.screenHeight());
}

void FPSInputControllerMobile::update() {
    const Input& input = engine().input;
    if (panning && !playHeld() && !gameOver()) {
        const Vec2 v = touchAim.OnDragDirection(input, true);
        if (FPSController* motor = FPSmotor.get()) {
            motor->mouseDirection = Vec2(v.x, -v.y) * TouchSensMult;
            if (invertLook) motor->mouseDirection.y = -motor->mouseDirection.y;
            motor->mouseDirection *= comfortScale();
        }
    }
    if (input.touchCount() >= 2) panning = false;
    if (input.touchCount() == 0) panning = true;
    if (playHeld()) panning = false;
    // A drag's last input would otherwise keep turning the view while two fingers are down.
    if (FPSController* motor = FPSmotor.get(); motor && !panning) motor->mouseDirection = {0, 0};
}

float FPSInputControllerMobile::comfortScale() const {
    const GunHanddle* guns = gunHanddle.get();
    const Gun* gun = guns ? guns->CurrentGun.get() : nullptr;
    return lookSensitivity * (gun && gun->Zooming ? scopedSensitivity : 1.0f);
}

void FPSInputControllerMobile::onGui() {
    Engine& e = engine();
    if (!gameOver() && !playHeld()) touchAim.Draw(e.input, e.time.deltaTime());
    // Over the HUD and the scope's lens: the controls' own 3D parts (the zoom knob).
    if (Camera* c = foreGroundCamera.get();
        c && e.gui.pass() == Gui::Pass::Repaint && c->isActiveAndEnabled())
        Renderer::renderCameraInGui(*c);
}

void FPSInputControllerMobile::fireButtonClicked() {
    GameUI* hud = gUI.get();
    if (hud && hud->totalLifes > 0) {
        if (GunHanddle* guns = gunHanddle.get()) guns->Shoot();
        return;
    }
    if (!hud) return;
    Object* line = hud->shootText.get();
    line->setActive(true);
    if (Text* text = line->getInChildren<Text>(true)) {
        text->text = "No Bullets";
        text->color = {1, 0, 0, 1};
    }
}

void FPSInputControllerMobile::zoomButtonClicked() {
    Object* panel = zoomUIBackImage.get();
    const bool shown = panel ? !panel->activeSelf() : !zooming;
    if (panel) panel->setActive(shown);
    zooming = shown;
    if (GunHanddle* guns = gunHanddle.get(); guns && !guns->Guns.empty() && guns->Guns.front())
        guns->Guns.front()->Zooming = shown;
}

void FPSInputControllerMobile::lenceZooming(int val) {
    if (GunHanddle* guns = gunHanddle.get()) guns->ZoomAdjust(val);
}

void FPSInputControllerMobile::inspect(Inspector& in) {
    in.field("gunHanddle", gunHanddle);
    in.field("FPSmotor", FPSmotor);
    touchAim.inspect(in, "touchAim");
    in.field("TouchSensMult", TouchSensMult);
    in.field("zooming", zooming);
    in.field("panning", panning);
    in.field("gUI", gUI);
    in.field("foreGroundCamera", foreGroundCamera);
    in.field("zoomUIBackImage", zoomUIBackImage);
    in.field("lookSensitivity", lookSensitivity);
    in.field("scopedSensitivity", scopedSensitivity);
    in.field("invertLook", invertLook);
    in.op("fireButtonClicked", [this] { fireButtonClicked(); });
    in.op("zoomButtonClicked", [this] { zoomButtonClicked(); });
    in.op("lenceZooming", [this](int val) { lenceZooming(val); });
}

} // namespace qt
