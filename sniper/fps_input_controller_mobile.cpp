#include "sniper/fps_input_controller_mobile.h"

#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/gui.h"
#include "platform/core/inspector.h"
#include "platform/core/operations.h"
#include "platform/core/ui.h"
#include "platform/render/renderer.h"
#include "sniper/fps_controller.h"
#include "sniper/gun.h"
#include "sniper/gun_handdle.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {

bool playHeld() {
    // With no GameManager play counts as running, and gameOver likewise takes a missing GameUI as
    // not over.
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
    followTheFinger(input.screenHeight());
    followTheRifle();
    claimPanelTouches(input);
    if (panning && !playHeld() && !gameOver()) {
        const Vec2 v = touchAim.OnDragDirection(input, true);
        if (FPSController* motor = FPSmotor.get()) {
            motor->mouseDirection = Vec2(v.x, -v.y) * TouchSensMult;
            if (invertLook) motor->mouseDirection.y = -motor->mouseDirection.y;
            motor->mouseDirection += stickLook(input);
            motor->mouseDirection *= comfortScale();
        }
    }
    const int looking = lookTouches(input);
    if (looking >= 2) panning = false;
    if (looking == 0) panning = true;
    if (playHeld()) panning = false;
    // A drag's last input would otherwise keep turning the view while two fingers are down.
    if (FPSController* motor = FPSmotor.get(); motor && !panning) motor->mouseDirection = {0, 0};
}

// The lagging drag point hands the look controller twice the finger's travel in all (the drag's
// halving tail), so one drag pixel asks for half a scene pixel of turn at the unscoped view; the
// rifle slows the look with the scope's magnification on top of this.
void FPSInputControllerMobile::followTheFinger(int screenHeight) {
    const FPSController* motor = FPSmotor.get();
    if (!motor || screenHeight <= 0 || motor->sensitivityX <= 0) return;
    const GunHanddle* guns = gunHanddle.get();
    const Gun* gun = guns ? guns->CurrentGun.get() : nullptr;
    const Camera* view = motor->FPSCamera.get();
    const float unscoped = gun ? gun->fovTemp : view ? view->fieldOfView : 0;
    if (unscoped <= 0) return;
    const float degreesPerScenePixel =
        2 * std::tan(0.5f * unscoped * kDeg2Rad) / float(screenHeight) * kRad2Deg;
    TouchSensMult = degreesPerScenePixel / (2 * motor->sensitivityX);
}

// A press that begins on the zoom panel, beside the knob too, or on a control of its own belongs
// to the panel: it neither turns the view nor counts as a second looking finger.
void FPSInputControllerMobile::claimPanelTouches(const Input& input) {
    std::vector<int>& claimed = touchAim.ignoredTouches;
    std::erase_if(claimed, [&](int id) {
        return std::none_of(input.touches().begin(), input.touches().end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    });
    const Object* panel = zoomUIBackImage.get();
    if (!panel || !panel->activeInHierarchy()) return;
    const UiSystem& ui = engine().ui();
    auto onPanel = [&](Vec2 p) {
        if (ui.screenRect(*panel).contains(p)) return true;
        for (const Object* c : panel->children())
            if (c->activeSelf() && c->get<RectTransform>() && ui.screenRect(*c).contains(p)) return true;
        return false;
    };
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began && onPanel(t.position)) claimed.push_back(t.fingerId);
}

int FPSInputControllerMobile::lookTouches(const Input& input) const {
    int n = 0;
    for (const Touch& t : input.touches())
        n += touchAim.isIgnored(t.fingerId) ? 0 : 1;
    return n;
}

Gun* FPSInputControllerMobile::scopedRifle() const {
    const GunHanddle* guns = gunHanddle.get();
    return guns && !guns->Guns.empty() ? guns->Guns.front().get() : nullptr;
}

// The scope goes down on every fire press and on reload: the zoom control and its panel follow,
// so the next tap raises the scope again. Not while the bullet-time camera has the view: it gives
// the cameras back only as it found them, and the knob's camera goes with the panel.
void FPSInputControllerMobile::followTheRifle() {
    const Gun* gun = scopedRifle();
    if (!gun || gun->Zooming || !viewIsOurs()) return;
    zooming = false;
    if (Object* panel = zoomUIBackImage.get(); panel && panel->activeSelf()) panel->setActive(false);
}

bool FPSInputControllerMobile::viewIsOurs() const {
    const GameManager* manager = GameManager::instance.get();
    const FPSController* motor = FPSmotor.get();
    const Camera* view = motor ? motor->FPSCamera.get() : nullptr;
    return !(manager && manager->bulletMoving) && (!view || view->isActiveAndEnabled());
}

// The right stick as a finger moving at up to `StickPixelsPerSecond` (real time, so bullet time
// does not slow the aim): the same scene pixels per pixel and the same scope and comfort scaling
// as a drag. Squared past a dead zone, for fine corrections.
Vec2 FPSInputControllerMobile::stickLook(const Input& input) const {
    constexpr float kDeadZone = 0.15f;
    const Vec2 axes = input.rightStick();
    const float tilt = glm::length(axes);
    if (tilt <= kDeadZone) return {0, 0};
    const float eased = (std::min(tilt, 1.0f) - kDeadZone) / (1 - kDeadZone);
    const Vec2 pixels =
        axes / tilt * eased * eased * StickPixelsPerSecond * engine().time.unscaledDeltaTime();
    // A drag's input arrives twice over through its halving tail; the stick's arrives once.
    Vec2 look = pixels * (2 * TouchSensMult);
    if (invertLook) look.y = -look.y;
    return look;
}

float FPSInputControllerMobile::comfortScale() const {
    const GunHanddle* guns = gunHanddle.get();
    const Gun* gun = guns ? guns->CurrentGun.get() : nullptr;
    // With 0.8 and 0.5 the scale is 0.4 while the scope is up and 0.8 otherwise, also when there
    // is no rifle.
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
    // Shots are allowed only while totalLifes is above zero; at zero the press shows a red message
    // instead. Gun::endBolt hides that same line again.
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

// The rifle's scope decides the toggle: the panel may be out of step with it for a frame (a
// shot just lowered the scope, a revive shows the controls again).
void FPSInputControllerMobile::zoomButtonClicked() {
    Gun* gun = scopedRifle();
    Object* panel = zoomUIBackImage.get();
    const bool shown = gun ? !gun->Zooming : panel ? !panel->activeSelf() : !zooming;
    if (panel) panel->setActive(shown);
    zooming = shown;
    if (gun) gun->Zooming = shown;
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
    in.field("StickPixelsPerSecond", StickPixelsPerSecond);
}

std::span<const Operation> FPSInputControllerMobile::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&FPSInputControllerMobile::fireButtonClicked>("fireButtonClicked"),
        operation<&FPSInputControllerMobile::zoomButtonClicked>("zoomButtonClicked"),
        operation<&FPSInputControllerMobile::lenceZooming>("lenceZooming"),
    };
    return kOperations;
}

} // namespace qt
