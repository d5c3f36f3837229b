#pragma once
// The look controller on the player rig: look input becomes yaw and pitch with smoothing, travel
// limits and scope sway; the view camera gets a small bob and the bolt's kick, settling back.

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"

namespace qt {

class FPSController : public Behaviour {
    QT_COMPONENT(FPSController)
    Vec2 mouseDirection{0, 0};  // look input of this frame, from the input controller
    Handle<Camera> FPSCamera;   // the view camera; the first among the rig's children when not set
    Handle<Object> FPSmain;     // the object turned; the rig itself when not set
    Handle<Camera> GunView;     // the camera drawing the rifle model
    float sensitivityXMult = 1; // written every frame by the rifle
    float sensitivityYMult = 1;
    float sensitivityX = 15; // degrees per unit of look input
    float sensitivityY = 15;
    float minimumX = -360, maximumX = 360;                // yaw limits, degrees
    float minimumY = -60, maximumY = 60;                  // pitch limits, degrees
    float delayMouse = 3;                                 // smoothing divisor
    float noiseX = 0.12f, noiseY = 0.15f;                 // scope sway amplitudes, degrees
    bool Noise = false;                                   // scope sway on; written every frame by the rifle
    float rotationX = 0, rotationY = 0;                   // current yaw and pitch, degrees
    float rotationXtemp = 0, rotationYtemp = 0;           // target yaw and pitch, degrees
    Quat originalRotation{1, 0, 0, 0};                    // yaw and pitch apply on top of it
    float noisedeltaX = 0, noisedeltaY = 0;               // current sway offsets of the view, degrees
    float stunY = 0;                                      // extra pitch decaying to 0
    float breathHolderValtarget = 1, breathHolderVal = 1; // sway multiplier and the one asked for
    float breathHeldFor = 0;  // game seconds the breath has been held, up to the hold's length
    float breathGaspLeft = 0; // game seconds of catching breath left, the sway worse meanwhile
    float ControlMinX = -60, ControlMaxX = 60; // yaw travel from the starting heading, degrees
    Vec3 direction{0, 0, 0};                   // sideways movement input; the rifle reads its x
    Vec3 rotationDif{0, 0, 0};                 // change of the view camera's Euler angles this frame
    Vec3 lastRotation{0, 0, 0};
    Vec3 localCameraPositionTemp{0, 0, 0}; // rest pose of the view camera
    Quat localCameraRotationTemp{1, 0, 0, 0};
    Vec3 localCameraRotationOffset{0, 0, 0}; // camera kick, degrees, decaying to zero

    void awake() override;
    void onDestroy() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void inspect(Inspector& in) override;

    void HideGun(bool visible);
    void CameraForceRotation(const Vec3& angles);
    // The sway multiplier asked for: below 1 holds the breath (the HUD's hold control gives 0
    // while pressed, 1 when let go).
    void Holdbreath(float value);

    // Yaw and pitch at once, without smoothing (the runner's `aim`).
    void aimAt(float yaw, float pitch);
    // Turns the view camera toward a world point as far as the limits allow (the runner's `aim-at`).
    void lookTowards(const Vec3& worldPoint);

  private:
    Object& turned() const;
    void applyRotation();
    float rigSpeed() const;
    void catchBreath(float dt);
};

} // namespace qt
