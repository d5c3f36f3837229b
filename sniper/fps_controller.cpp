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
    // 370 becomes 10, but 800 becomes only 440 and is then cut to the maximum.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

// -180..180
float signedAngle(float degrees) {
    // fmod keeps the sign of its input, hence the extra 360 for negatives: 270 gives 90 and then
    // -90, while -200 gives -20, 340 and then 160.
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360;
    return degrees - 180.0f;
}

float headingOf(const Vec3& v) {
    // Heading 0 is along +z and 90 along +x.
    return std::atan2(v.x, v.z) * kRad2Deg;
}

float elevationOf(const Vec3& v) {
    // The clamp keeps rounding from pushing asin out of its range. The vector must not have zero
    // length, as it could not be normalized.
    return std::asin(std::clamp(glm::normalize(v).y, -1.0f, 1.0f)) * kRad2Deg;
}

constexpr float kTwoPi = 6.2831853f;
constexpr float kBreathEaseRate = 6;    // per game second: about a tenth of the gap a frame at 60 fps
constexpr float kBreathHoldSeconds = 4; // how long a held breath steadies the scope
constexpr float kGaspSeconds = 1.5f;    // the catch of breath after a full hold
constexpr float kGaspSway = 2.5f;       // the sway's multiplier while the breath is caught

// The aim's wander in -1..1: a drift and a slower or quicker rhythm at unrelated rates, a pure
// function of game time, so its extent is the same at any frame rate.
float wander(float t, float rate, float otherRate, float phase) {
    return 0.65f * std::sin(kTwoPi * rate * t + phase) +
           0.35f * std::sin(kTwoPi * otherRate * t + 2.1f * phase);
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
    // fixedUpdate measures bob and kick from this rest pose. Starting lastRotation here keeps the
    // first rotationDif from being a jump from zero.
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
    // Half the real speed, so the thresholds of 1 and 3 in fixedUpdate stand for 2 and 6 on the
    // character controller. Without one there is no movement bob.
    return motor ? glm::length(motor->velocity()) * 0.5f : 0.0f;
}

void FPSController::applyRotation() {
    // Yaw travel first, then the angle limits.
    if (rotationX >= ControlMaxX) rotationX = rotationXtemp = ControlMaxX;
    if (rotationX <= ControlMinX) rotationX = rotationXtemp = ControlMinX;
    rotationX = clampAngle(rotationX, minimumX, maximumX);
    rotationY = clampAngle(rotationY, minimumY, maximumY);
    rotationYtemp = clampAngle(rotationYtemp, minimumY, maximumY);
    // The sway moves the view, never the aim the player is steering toward.
    const Quat yaw = angleAxis(rotationX + noisedeltaX * breathHolderVal, {0, 1, 0});
    const Quat pitch = angleAxis(rotationY + stunY + noisedeltaY * breathHolderVal, {-1, 0, 0});
    turned().setLocalRotation(originalRotation * yaw * pitch);
}

void FPSController::update() {
    Engine& e = engine();
    const float timeScale = e.time.timeScale();
    stunY += (0 - stunY) / 20;

    if (Noise) {
        const float t = float(e.time.time());
        noisedeltaX = noiseX * wander(t, 0.11f, 0.37f, 0.4f);
        noisedeltaY = noiseY * wander(t, 0.23f, 0.07f, 1.7f);
    } else {
        noisedeltaX = noisedeltaY = 0;
    }

    rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult;
    rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult;
    rotationX += (rotationXtemp - rotationX) / delayMouse * timeScale;
    rotationY += (rotationYtemp - rotationY) / delayMouse * timeScale;
    applyRotation();

    catchBreath(e.time.deltaTime());
    if (Camera* cam = FPSCamera.get()) {
        const Vec3 angles = cam->object().eulerAngles();
        rotationDif = angles - lastRotation;
        lastRotation = angles;
    }
}

// A held breath steadies the scope for a few seconds; the breath it cost is caught afterwards
// (when it is let go, or when it runs out), the sway worse for a moment. Game seconds throughout.
void FPSController::catchBreath(float dt) {
    const bool held = breathHolderValtarget < 1;
    float target = breathHolderValtarget;
    if (breathGaspLeft > 0) {
        breathGaspLeft = std::max(0.0f, breathGaspLeft - dt);
        target = kGaspSway;
    } else if (held && breathHeldFor < kBreathHoldSeconds) {
        breathHeldFor = std::min(kBreathHoldSeconds, breathHeldFor + dt);
        if (breathHeldFor >= kBreathHoldSeconds) breathGaspLeft = kGaspSeconds;
    } else if (held) {
        target = 1; // out of breath until it is let go
    }
    if (!held && breathHeldFor > 0) {
        if (breathHeldFor < kBreathHoldSeconds)
            breathGaspLeft = kGaspSeconds * breathHeldFor / kBreathHoldSeconds;
        breathHeldFor = 0;
    }
    breathHolderVal += (target - breathHolderVal) * (1 - std::exp(-kBreathEaseRate * dt));
}

// Camera bob and kick.
void FPSController::fixedUpdate() {
    Camera* cam = FPSCamera.get();
    if (!cam) return;
    GameTime& time = engine().time;
    const float step = time.fixedDeltaTime();
    const float s = rigSpeed();
    // k sets the pace of the bob and a its width. At a speed of 1 or less k is 0, so the sine
    // stays 0 and the cosine 1: the target stands still, 0.3 above the rest position.
    const float k = s > 3 ? 1.8f : s > 1 ? 1.0f : 0.0f;
    const float a = s > 3 ? 2.0f : 1.0f;
    localCameraRotationOffset = lerp(localCameraRotationOffset, Vec3(0), 3 * step);
    const float t = float(time.time());
    const Vec3 target =
        localCameraPositionTemp + Vec3(a * std::sin(5 * k * t) * 0.2f, a * std::cos(10 * k * t) * 0.3f, 0);
    Object& view = cam->object();
    view.setLocalPosition(lerp(view.localPosition(), target, 3 * step));
    // The kick is added to the rest pose as Euler angles, and the camera follows while the offset
    // itself is already fading.
    const Quat rest = fromEuler(toEuler(localCameraRotationTemp) + localCameraRotationOffset);
    view.setLocalRotation(slerp(view.localRotation(), rest, 3 * step));
}

void FPSController::HideGun(bool visible) {
    // The argument means shown: true turns the gun camera on and false turns it off.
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
    // Clears leftover look input, which the next update would otherwise add to the new aim.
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
        // A point at the camera itself gives no direction to turn to.
        if (glm::length(wanted) < 1e-4f) return;
        const Vec3 seen = view.forward();
        // Adds the remaining error to the current angles. signedAngle takes the short way round:
        // wanted 170 and seen -170 differ by 340, which becomes a turn of -20.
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
    in.field("breathHeldFor", breathHeldFor);
    in.field("breathGaspLeft", breathGaspLeft);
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
