#include "sniper/fps_controller.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/random.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigid_body.h"
#include "sniper/aim_hooks.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {

// One wrap into -360..360, then the limits.
float clampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

// -180..180
float signedAngle(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360;
    return degrees - 180.0f;
}

float headingOf(const Vec3& v) {
    return std::atan2(v.x, v.z) * kRad2Deg;
}

float elevationOf(const Vec3& v) {
    return std::asin(std::clamp(glm::normalize(v).y, -1.0f, 1.0f)) * kRad2Deg;
}

} // namespace

// The resting heading is taken before anything (the runner's `aim` included) can turn the rig.
void FPSController::awake() {
    originalRotation = object().localRotation();
    registerAimHooks(this);
}

void FPSController::onDestroy() {
    clearAimHooks(object().engine());
}

void FPSController::start() {
    if (!FPSCamera) {
        for (Object* c : object().children())
            if (Camera* cam = c->getInChildren<Camera>(true)) {
                FPSCamera = cam;
                break;
            }
    }
    if (Camera* cam = FPSCamera.get()) {
        localCameraPositionTemp = cam->object().localPosition();
        localCameraRotationTemp = cam->object().localRotation();
        lastRotation = cam->object().eulerAngles();
    }
    if (auto* body = object().get<RigidBody>()) body->setFreezeRotation(true);
}

Object& FPSController::turned() const {
    return FPSmain ? *FPSmain : object();
}

float FPSController::rigSpeed() const {
    const auto* motor = object().get<CharacterController>();
    return motor ? glm::length(motor->velocity()) * 0.5f : 0.0f;
}

void FPSController::applyRotation() {
    // Yaw travel first, then the angle limits.
    if (rotationX >= ControlMaxX) rotationX = rotationXtemp = ControlMaxX;
    if (rotationX <= ControlMinX) rotationX = rotationXtemp = ControlMinX;
    rotationX = clampAngle(rotationX, minimumX, maximumX);
    rotationY = clampAngle(rotationY, minimumY, maximumY);
    rotationYtemp = clampAngle(rotationYtemp, minimumY, maximumY);
    const Quat yaw = angleAxis(rotationX, {0, 1, 0});
    const Quat pitch = angleAxis(rotationY + stunY, {-1, 0, 0});
    turned().setLocalRotation(originalRotation * yaw * pitch);
}

void FPSController::update() {
    Engine& e = engine();
    const float timeScale = e.time.timeScale();
    stunY += (0 - stunY) / 20;

    if (Noise) {
        const float t = float(e.time.time());
        const int rx = e.random.range(-10, 10), ry = e.random.range(-10, 10);
        noisedeltaX += timeScale * ((noiseX * std::cos(t) * float(rx) / 5) - noisedeltaX) / 100;
        noisedeltaY += timeScale * ((noiseY * std::sin(t) * float(ry) / 5) - noisedeltaY) / 100;
    } else {
        noisedeltaX = noisedeltaY = 0;
    }

    rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
    rotationX += (rotationXtemp - rotationX) / delayMouse * timeScale;
    rotationY += (rotationYtemp - rotationY) / delayMouse * timeScale;
    applyRotation();

    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
    if (Camera* cam = FPSCamera.get()) {
        const Vec3 angles = cam->object().eulerAngles();
        rotationDif = angles - lastRotation;
        lastRotation = angles;
    }
}

// Camera bob and kick.
void FPSController::fixedUpdate() {
    Camera* cam = FPSCamera.get();
    if (!cam) return;
    GameTime& time = engine().time;
    const float step = time.fixedDeltaTime();
    const float s = rigSpeed();
    const float k = s > 3 ? 1.8f : s > 1 ? 1.0f : 0.0f;
    const float a = s > 3 ? 2.0f : 1.0f;
    localCameraRotationOffset = lerp(localCameraRotationOffset, Vec3(0), 3 * step);
    const float t = float(time.time());
    const Vec3 target =
        localCameraPositionTemp + Vec3(a * std::sin(5 * k * t) * 0.2f, a * std::cos(10 * k * t) * 0.3f, 0);
    Object& view = cam->object();
    view.setLocalPosition(lerp(view.localPosition(), target, 3 * step));
    const Quat rest = fromEuler(toEuler(localCameraRotationTemp) + localCameraRotationOffset);
    view.setLocalRotation(slerp(view.localRotation(), rest, 3 * step));
}

void FPSController::HideGun(bool visible) {
    if (Camera* gun = GunView.get()) gun->setEnabled(visible);
}

void FPSController::CameraForceRotation(const Vec3& angles) {
    localCameraRotationOffset = angles;
}

void FPSController::Holdbreath(float value) {
    breathHolderValtarget = value;
}

void FPSController::aimAt(float yaw, float pitch) {
    rotationX = rotationXtemp = signedAngle(yaw);
    rotationY = rotationYtemp = signedAngle(pitch);
    mouseDirection = {0, 0};
    applyRotation();
}

// The camera sits off the turning axis and may be pitched at rest, so a few corrections settle
// the aim instead of one closed-form answer.
void FPSController::lookTowards(const Vec3& worldPoint) {
    Camera* cam = FPSCamera.get();
    if (!cam) return;
    for (int i = 0; i < 4; ++i) {
        const Object& view = cam->object();
        const Vec3 wanted = worldPoint - view.position();
        if (glm::length(wanted) < 1e-4f) return;
        const Vec3 seen = view.forward();
        aimAt(rotationX + signedAngle(headingOf(wanted) - headingOf(seen)),
              rotationY + elevationOf(wanted) - elevationOf(seen));
    }
}

void FPSController::inspect(Inspector& in) {
    in.field("mouseDirection", mouseDirection);
    in.field("FPSCamera", FPSCamera);
    in.field("FPSmain", FPSmain);
    in.field("GunView", GunView);
    in.field("sensitivityXMult", sensitivityXMult);
    in.field("sensitivityYMult", sensitivityYMult);
    in.field("sensitivityX", sensitivityX);
    in.field("sensitivityY", sensitivityY);
    in.field("minimumX", minimumX);
    in.field("maximumX", maximumX);
    in.field("minimumY", minimumY);
    in.field("maximumY", maximumY);
    in.field("delayMouse", delayMouse);
    in.field("noiseX", noiseX);
    in.field("noiseY", noiseY);
    in.field("Noise", Noise);
    in.field("rotationX", rotationX);
    in.field("rotationY", rotationY);
    in.field("rotationXtemp", rotationXtemp);
    in.field("rotationYtemp", rotationYtemp);
    in.field("originalRotation", originalRotation);
    in.field("noisedeltaX", noisedeltaX);
    in.field("noisedeltaY", noisedeltaY);
    in.field("stunY", stunY);
    in.field("breathHolderValtarget", breathHolderValtarget);
    in.field("breathHolderVal", breathHolderVal);
    in.field("ControlMinX", ControlMinX);
    in.field("ControlMaxX", ControlMaxX);
    in.field("direction", direction);
    in.field("rotationDif", rotationDif);
    in.field("lastRotation", lastRotation);
    in.field("localCameraPositionTemp", localCameraPositionTemp);
    in.field("localCameraRotationTemp", localCameraRotationTemp);
    in.field("localCameraRotationOffset", localCameraRotationOffset);
}

} // namespace qt
