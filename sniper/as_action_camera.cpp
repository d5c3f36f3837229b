/*
 * Runs the bullet-time ride: presets call the operations, which record a place, a field of view, a
 * time scale and two real-time windows, and the per-frame and per-physics-step methods carry them
 * out. The camera window and the time request end separately, the first in ClearTarget, the second
 * in controlTime. Each physics step places the camera with the distance that avoidWalls worked out
 * in the step before. The start method has to run first, because it saves the field of view and
 * the physics step that later work builds on.
 */
#include "sniper/as_action_camera.h"

#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "sniper/as_action_preset.h"
#include "sniper/as_bullet_hiter.h"

#include <algorithm>
#include <array>

namespace qt {

namespace {

// Game time would not do for the windows, since it nearly stops during a ride: 3 s measured at
// scale 0.02 would last 150 real seconds.
float realNow() {
    return float(gameTime().realtimeSinceStartup());
}

bool gamePaused() {
    const GameManager* manager = GameManager::instance.get();
    return manager && manager->gamePaused;
}

// Held play (paused, in the background, the help window, the revive hold) or a finished game: the
// time scale belongs to whoever held it.
bool timeHeld() {
    const GameUI* hud = GameUI::instance.get();
    return gamePaused() || (hud && hud->gameOver);
}

// A finger (or the mouse) came down this frame.
bool tapped() {
    for (const Touch& t : engine().input.touches())
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

} // namespace

void AS_ActionCamera::start() {
    for (Handle<AS_ActionPreset>& p : ActionPresets)
        if (p) p->Initialize();
    // A Camera must sit on the same object; it is used without a check here, in fixedUpdate and in
    // setTarget.
    Camera* own = object().get<Camera>();
    fovTemp = own->fieldOfView;
    MainCamera = own;
    // Has to be read at time scale 1, because controlTime multiplies it by the scale: a step of
    // 0.02 becomes 0.002 at scale 0.1.
    initialFixedTimeStep = engine().time.fixedDeltaTime();
    cameraPosition = object().position();
}

AS_ActionPreset* AS_ActionCamera::GetPresets() const {
    return ActionPresets.empty() ? nullptr : ActionPresets.front().get();
}

// --- per frame ---

void AS_ActionCamera::update() {
    if (gamePaused()) {
        // The ride waits where it is and goes on at resume: its real-time windows do not run out
        // under the pause panel.
        const float held = engine().time.unscaledDeltaTime();
        // Moving the start moves the end: a 2 s window opened at 10 and paused for 5 s starts at
        // 15 and closes at 17.
        timeTemp += held;
        slowtimeTemp += held;
    }
    const bool held = timeHeld();
    if (!held && cameraTemp && tapped()) skipShot();
    // Without another time system the scale is driven in every frame that is not held; with one,
    // only while a request is active.
    if (!held && (timeSetByASK || !HaveAnotherTimeSytem)) controlTime();
    // Stays true after the window has ended, so ClearTarget runs again each frame until
    // ActionBullet opens a new one, and must bear repeating. Values set without an open window
    // last only until the next update.
    if (realNow() >= timeTemp + TimeDuration) ClearTarget();
    // Repeated each frame, so that a camera switched on elsewhere during the ride goes off again.
    if (cameraTemp) {
        const Camera* own = object().get<Camera>();
        for (Handle<Camera>& c : cams)
            if (c && c.get() != own) c->setEnabled(false);
    }
    if (Camera* main = MainCamera.get())
        if (Light* light = SpotLight.get()) light->setEnabled(main->enabled());
}

// Half the remaining gap each frame; the physics step shrinks with the time scale so bodies
// still move smoothly in bullet time.
void AS_ActionCamera::controlTime() {
    GameTime& time = engine().time;
    // From 1 toward 0.1 the scale goes 0.55, 0.325, 0.2125.
    time.setTimeScale((time.timeScale() + timeScaleTarget) / 2);
    time.setFixedDeltaTime(initialFixedTimeStep * time.timeScale());
    if (realNow() >= slowtimeTemp + SlowTimeDuration) {
        timeScaleTarget = 1;
        timeSetByASK = false;
    }
}

// --- per physics step ---

void AS_ActionCamera::fixedUpdate() {
    Object& self = object();
    Camera* own = self.get<Camera>();
    if (onWallCollision) {
        // Set at once, not eased, because easing could leave the camera inside the wall for some
        // steps.
        cameraPosition = lookAtPosition - self.forward() * lengthCast;
        self.setPosition(cameraPosition);
    } else {
        self.setPosition(lerp(self.position(), cameraPosition, std::min(Damping, 1.0f)));
    }
    // The ease slows with time: half the gap per step at scale 1, a twentieth at 0.1.
    own->fieldOfView = lerp(own->fieldOfView, FOVTarget, 0.5f * engine().time.timeScale());
    const Vec3 aim = lookAtPosition + LookAtOffset;
    // There is no direction to look in when the camera sits on its aim point, as can happen once
    // ClearTarget has put both at the origin.
    if (glm::length(aim - self.position()) > 1e-4f) self.lookAt(aim);
    // When the object is gone the last position stays, and the camera goes on watching that spot.
    if (Object* target = ObjectLookAt.get()) lookAtPosition = target->position();
    if (Follow) cameraPosition = lookAtPosition - self.forward() * lengthCast + CameraOffset;
    // Must come after the follow position, which still needs the length shortened by the last
    // step, and before avoidWalls, which may shorten it again. Length 6 with LengthMult 0.2 trails
    // by 1.2 m.
    lengthCast = Length * LengthMult;
    avoidWalls();
}

// Keeps the camera on the near side of a wall between it and what it watches, and a metre above
// the ground. Targets (colliders with a hit receiver) never count as walls. The nearest wall
// counts (the hits come in no order), and the camera stops `ColliderOffset` short of it: placed on
// the wall itself, its near plane cut into the rock and the ride showed a rock face.
void AS_ActionCamera::avoidWalls() {
    constexpr float kClosest = 0.3f; // metres from the look-at point the camera may come
    onWallCollision = false;
    Object& self = object();
    const Vec3 from = lookAtPosition + LookAtOffset;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const float d = std::clamp(glm::distance(from, self.position()), 0.01f, std::max(Length, 0.01f));
    const std::uint32_t mask = ~(1u << IgnoreCameraLayer);
    if (InAction) {
        std::array<physics::RaycastHit, 16> hits;
        const int n = physics::raycastAll(from, -self.forward(), d + ColliderOffset, hits, mask);
        float nearest = 0;
        for (int i = 0; i < n; ++i) {
            Object* o = hits[size_t(i)].transform;
            if (!o || o == &self || o->get<AS_BulletHiter>()) continue;
            // The flag also tells whether nearest holds a distance yet, so the first wall found is
            // taken whatever its distance.
            if (onWallCollision && hits[size_t(i)].distance >= nearest) continue;
            nearest = hits[size_t(i)].distance;
            onWallCollision = true;
        }
        // With an offset of 1, a wall at 3 m gives 2 m, and one at 1.1 m gives the minimum of 0.3
        // m.
        if (onWallCollision) lengthCast = std::max(nearest - ColliderOffset, kClosest);
        physics::RaycastHit ground;
        if (physics::raycast(self.position(), {0, -1, 0}, 1, ground, mask) && ground.transform != &self)
            cameraPosition.y = ground.point.y + 1;
    }
    if (!CollisionEnabled) onWallCollision = false;
}

// --- operations ---

void AS_ActionCamera::setTarget() {
    // Set even for a shot that may not take the view, so that the presets' InAction checks still
    // see it as under way.
    InAction = true;
    if (!viewThisShot) return;
    CameraActive();
    // Comes after CameraActive, which switches off the cameras and listeners it finds, possibly
    // this object's own.
    object().get<Camera>()->setEnabled(true);
    if (auto* listener = object().get<AudioListener>()) listener->setEnabled(true);
}

void AS_ActionCamera::CameraActive() {
    // A second take-over would save the states already switched off, and the restore would then
    // bring no view back.
    if (cameraTemp) return;
    cams.clear();
    cameraEnabledTemp.clear();
    audiolistenerEnabledTemp.clear();
    for (Camera* c : engine().findAll<Camera>()) {
        AudioListener* listener = c->object().get<AudioListener>();
        cams.emplace_back(c);
        cameraEnabledTemp.push_back(c->enabled());
        // A camera without a listener stores false, which keeps the lists aligned by index.
        audiolistenerEnabledTemp.push_back(listener && listener->enabled());
        c->setEnabled(false);
        if (listener) listener->setEnabled(false);
    }
    cameraTemp = true;
}

// States go back by position in the search result, not by handle, so findAll must give the same
// order as at the take-over. If the number of cameras has changed, none is applied.
void AS_ActionCamera::CameraRestore() {
    if (!cameraTemp) return;
    cameraTemp = false;
    const std::vector<Camera*> now = engine().findAll<Camera>();
    if (now.size() != cameraEnabledTemp.size()) return;
    for (size_t i = 0; i < now.size(); ++i) {
        now[i]->setEnabled(cameraEnabledTemp[i]);
        if (auto* listener = now[i]->object().get<AudioListener>())
            listener->setEnabled(audiolistenerEnabledTemp[i]);
    }
}

// Leaves the time scale and its request alone; a caller that wants normal speed at once must ask
// for it, as skipShot does.
void AS_ActionCamera::ClearTarget() {
    Follow = InAction = Detected = HitTarget = false;
    ObjectLookAt = nullptr;
    LengthMult = 2;
    lengthCast = 0;
    LookAtOffset = CameraOffset = lookAtPosition = cameraPosition = Vec3(0);
    CollisionEnabled = false;
    FOVTarget = fovTemp;
    CameraRestore();
}

// Each call restarts the window: 10 s asked for in flight and then 2 s at the hit end 2 s after
// the hit. Decide viewThisShot beforehand, as setTarget reads it.
void AS_ActionCamera::ActionBullet(float duration) {
    TimeDuration = duration;
    timeTemp = realNow();
    CollisionEnabled = true;
    setTarget();
}

void AS_ActionCamera::Slowmotion(float scale, float duration) {
    // A shot that may not be viewed asks for normal speed, which also replaces an earlier slow
    // request.
    timeScaleTarget = viewThisShot ? scale : 1;
    timeSetByASK = true;
    SlowTimeDuration = duration;
    slowtimeTemp = realNow();
}

void AS_ActionCamera::SlowmotionNow(float scale, float duration) {
    Slowmotion(scale, duration);
    // In held play only the goal is recorded, and controlTime eases toward it after the hold.
    if (!timeHeld()) engine().time.setTimeScale(timeScaleTarget);
}

void AS_ActionCamera::skipShot() {
    engine().log.info("bullet time skipped");
    // Stays false for the shot's later stages, so their ActionBullet and Slowmotion calls neither
    // retake the view nor slow time.
    viewThisShot = false;
    ClearTarget();
    SlowmotionNow(1, 0.1f);
}

void AS_ActionCamera::SetPosition(const Vec3& point, bool blend) {
    // With blend, only the goal changes and fixedUpdate moves the camera there.
    cameraPosition = point;
    if (!blend) object().setPosition(point);
}

void AS_ActionCamera::SetPositionDistance(const Vec3& point, bool blend) {
    lengthCast = Length * LengthMult;
    // Backs off along the present view direction, by 12 m for Length 6 and LengthMult 2.
    // CameraOffset is scaled by the distance here, while fixedUpdate adds it in metres.
    cameraPosition = point + (-object().forward() + CameraOffset) * lengthCast;
    if (!blend) object().setPosition(cameraPosition);
}

void AS_ActionCamera::inspect(Inspector& in) {
    // The presets, like the cameras below, are shown as objects through a local copy, so changes
    // to either list are not carried back.
    std::vector<Handle<Object>> presets;
    for (Handle<AS_ActionPreset>& p : ActionPresets)
        presets.emplace_back(p ? &p->object() : nullptr);
    in.field("ActionPresets", presets);
    in.field("FOVTarget", FOVTarget);
    in.field("ObjectLookAt", ObjectLookAt);
    in.field("TimeDuration", TimeDuration);
    in.field("SlowTimeDuration", SlowTimeDuration);
    in.field("InAction", InAction);
    in.field("Detected", Detected);
    in.field("HitTarget", HitTarget);
    in.field("initialFixedTimeStep", initialFixedTimeStep);
    in.field("timeTemp", timeTemp);
    in.field("slowtimeTemp", slowtimeTemp);
    in.field("cameraEnabledTemp", cameraEnabledTemp);
    in.field("audiolistenerEnabledTemp", audiolistenerEnabledTemp);
    in.field("timeScaleTarget", timeScaleTarget);
    in.field("cameraTemp", cameraTemp);
    in.field("Follow", Follow);
    in.field("Length", Length);
    in.field("LengthMult", LengthMult);
    in.field("lengthCast", lengthCast);
    in.field("Damping", Damping);
    in.field("IgnoreCameraLayer", IgnoreCameraLayer);
    in.field("ColliderOffset", ColliderOffset);
    in.field("SpotLight", SpotLight);
    in.field("MainCamera", MainCamera);
    in.field("timeSetByASK", timeSetByASK);
    in.field("fovTemp", fovTemp);
    std::vector<Handle<Object>> cameras;
    for (Handle<Camera>& c : cams)
        cameras.emplace_back(c ? &c->object() : nullptr);
    in.field("cams", cameras);
    in.field("CameraOffset", CameraOffset);
    in.field("cameraPosition", cameraPosition);
    in.field("LookAtOffset", LookAtOffset);
    in.field("lookAtPosition", lookAtPosition);
    in.field("CollisionEnabled", CollisionEnabled);
    in.field("onWallCollision", onWallCollision);
    in.field("HaveAnotherTimeSytem", HaveAnotherTimeSytem);
    in.field("bulletTimeCamera", bulletTimeCamera);
    in.field("viewThisShot", viewThisShot);
}

std::span<const Operation> AS_ActionCamera::operations() const {
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr Operation kOperations[] = {
        operation<&AS_ActionCamera::ClearTarget>("ClearTarget"),
        operation<&AS_ActionCamera::CameraActive>("CameraActive"),
        operation<&AS_ActionCamera::CameraRestore>("CameraRestore"),
        operation<&AS_ActionCamera::skipShot>("skipShot"),
    };
    return kOperations;
}

} // namespace qt
