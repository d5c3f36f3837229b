#pragma once
// The touch controls on the player rig: a drag anywhere on the screen turns the view, and the
// fire, zoom and zoom-knob controls call in here.

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/singletons.h"
#include "sniper/touch_screen_val.h"

namespace qt {

class FPSController;
class GameUI;
class Gun;
class GunHanddle;

class FPSInputControllerMobile : public Behaviour {
    QT_COMPONENT(FPSInputControllerMobile)
    Handle<GunHanddle> gunHanddle;
    Handle<FPSController> FPSmotor;
    TouchScreenVal touchAim;     // resized to the screen at start
    float TouchSensMult = 0.05f; // look input per pixel of drag; set every frame for the screen
    bool zooming = false;        // the zoom control's state
    bool panning = true;         // drags turn the view
    static inline Instance<FPSInputControllerMobile> instance;
    Handle<GameUI> gUI;
    Handle<Camera> foreGroundCamera;
    Handle<Object> zoomUIBackImage; // the zoom panel with the knob, shown while zoomed
    // The player's aiming settings, multiplied into the look input (1 and false as designed).
    float lookSensitivity = 1;
    float scopedSensitivity = 1; // on top of the rifle's scope-step scaling, while the scope is up
    bool invertLook = false;
    float StickPixelsPerSecond = 900; // the gamepad's right stick, fully over: a finger this fast

    void awake() override;
    void start() override;
    void update() override;
    void onGui() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void fireButtonClicked();
    void zoomButtonClicked();
    void lenceZooming(int val);

  private:
    void followTheFinger(int screenHeight);
    void followTheRifle();
    void claimPanelTouches(const Input& input);
    int lookTouches(const Input& input) const;
    Gun* scopedRifle() const;
    bool viewIsOurs() const;
    Vec2 stickLook(const Input& input) const;
    float comfortScale() const;
};

} // namespace qt
