#include "runner/autoplay/aimer.h"

#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "runner/autoplay/hand.h"
#include "runner/autoplay/perception.h"
#include "runner/autoplay/rig.h"
#include "runner/autoplay/screen.h"
#include "sniper/fps_controller.h"
#include "sniper/fps_input_controller_mobile.h"
#include "sniper/gun.h"

#include <algorithm>
#include <cmath>

namespace qt::runner::autoplay {

namespace {

constexpr float kFramedMetres = 30;      // what the chosen scope step shows across at the target
constexpr double kLostAfter = 0.8;       // seconds out of sight before the bot looks for another
constexpr float kKnobPixelsPerFrame = 4; // the finger's pace on the knob
constexpr double kKnobPatience = 2;      // seconds a knob turn may take
constexpr float kReachMargin = 1;        // degrees kept inside the look controller's travel

// Where the look finger rests: left of centre, clear of every control.
Vec2 lookRest(const Engine& e) {
    return {0.3f * float(e.input.screenWidth()), 0.45f * float(e.input.screenHeight())};
}

// Degrees the look controller turns per pixel of drag now, on each axis.
Vec2 degreesPerPixel(const Rig& rig) {
    const FPSInputControllerMobile& c = *rig.controls;
    const FPSController& look = *rig.look;
    const float comfort = c.lookSensitivity * (rig.gun->Zooming ? c.scopedSensitivity : 1.0f);
    const float base = c.TouchSensMult * comfort;
    return {base * look.sensitivityX * look.sensitivityXMult,
            base * look.sensitivityY * look.sensitivityYMult};
}

float scopeFieldOfView(const Gun& gun) {
    if (gun.ZoomFOVLists.empty()) return gun.fovTemp;
    return gun.ZoomFOVLists[size_t(std::clamp(gun.IndexZoom, 0, int(gun.ZoomFOVLists.size()) - 1))];
}

} // namespace

int scopeStepFor(float distance, const std::vector<float>& fieldsOfView) {
    if (fieldsOfView.empty()) return 0;
    const float wanted = 2 * std::atan(0.5f * kFramedMetres / std::max(distance, 1.0f)) * kRad2Deg;
    for (size_t i = 0; i < fieldsOfView.size(); ++i)
        if (fieldsOfView[i] <= wanted) return int(i);
    return int(fieldsOfView.size()) - 1;
}

Aimer::Aimer(Engine& engine, Hand& hand, Perception& perception, Random& random, Skill skill)
    : engine_(engine), hand_(hand), perception_(perception), random_(random), skill_(skill) {
    drawAimError();
}

// About normal: the sum of three uniform draws on -1..1 has a spread of one. Each draw is a
// statement of its own: the operands of + and a constructor's arguments are evaluated in an order
// each compiler picks (GCC's is not Clang's), which would swap the draws and so the sums' roundings.
void Aimer::drawAimError() {
    auto draw = [&] {
        float sum = 0;
        for (int i = 0; i < 3; ++i)
            sum += random_.range(-1.0f, 1.0f);
        return sum;
    };
    const float across = draw();
    const float up = draw();
    aimError_ = Vec2(across, up) * skill_.aimError;
}

void Aimer::play(const Rig& rig) {
    const double now = engine_.time.realtimeSinceStartup();
    const Gun& gun = *rig.gun;
    if (hand_.holdingKnob()) return continueKnob(rig);
    // The bullet-time camera has the view: nothing to aim with until it gives it back.
    if (rig.manager->bulletMoving || !rig.view->isActiveAndEnabled()) return hand_.lift();

    if (!choose(rig)) return scan(rig);
    const Sighting* seen = perception_.find(*target_);
    if (!seen || now < actAt_) return hand_.lift();

    const Object& eye = rig.view->object();
    const Vec3 from = eye.position();
    const FiringSolution shot =
        solveShot(from, seen->aimPoint, seen->velocity, rig.muzzleVelocity, physics::gravity());
    const Vec3 aim = shot.aimPoint + (eye.right() * aimError_.x + eye.up() * aimError_.y) * seen->distance;
    const Vec3 wanted = aim - from;
    const Turn turn = turnBetween(eye.forward(), wanted);
    const float off = degreesBetween(eye.forward(), wanted);
    const float fov = rig.view->fieldOfView;

    if (!gun.Zooming) {
        if (off < 0.3f * fov && tapZoom(rig)) return;
    } else if (knobStep_ < 0 && off < 0.5f * fov && scopeSettled(rig)) {
        // The step is chosen once per target: a range on the edge between two steps would
        // otherwise have the knob turned back and forth.
        knobStep_ = scopeStepFor(seen->distance, gun.ZoomFOVLists);
    } else if (knobStep_ >= 0 && knobStep_ != gun.IndexZoom) {
        hand_.lift();
        if (!hand_.idle()) return;
        knobUntil_ = now + kKnobPatience;
        hand_.holdKnob(centreOf(engine_, *rig.zoomPanel));
        return;
    }
    steer(rig, turn, skill_.turnSpeed * fov * engine_.time.unscaledDeltaTime());
    if (!hand_.idle() && !hand_.looking()) return;

    const FPSController& look = *rig.look;
    const float tolerance = std::atan(skill_.holdTolerance / std::max(seen->distance, 1.0f)) * kRad2Deg;
    const bool holding = off < tolerance && std::abs(look.rotationXtemp - look.rotationX) < 2 * tolerance &&
                         std::abs(look.rotationYtemp - look.rotationY) < 2 * tolerance;
    if (holding && gun.Zooming && knobStep_ == gun.IndexZoom && scopeSettled(rig) && readyToFire(rig)) {
        hand_.tap(centreOf(engine_, *rig.fireButton));
        ++shots_;
        drawAimError();
        actAt_ = now + skill_.followUpReaction;
    }
}

// Keeps a target while it stays in sight (a short loss is waited out); else takes a charger in
// reach first, the nearest of them, or the one the view is closest to.
bool Aimer::choose(const Rig& rig) {
    const double now = engine_.time.realtimeSinceStartup();
    if (target_) {
        if (perception_.find(*target_)) {
            lostSince_ = -1;
            return true;
        }
        if (lostSince_ < 0) lostSince_ = now;
        if (now - lostSince_ < kLostAfter) return true;
    }
    target_ = nullptr;
    lostSince_ = -1;
    const Object& eye = rig.view->object();
    const FPSController& look = *rig.look;
    const Sighting* best = nullptr;
    float bestScore = 0;
    for (const Sighting& s : perception_.inSight()) {
        const Vec3 to = s.aimPoint - eye.position();
        const Turn turn = turnBetween(eye.forward(), to);
        const float yaw = look.rotationX + turn.yaw, pitch = look.rotationY + turn.pitch;
        if (yaw < look.ControlMinX + kReachMargin || yaw > look.ControlMaxX - kReachMargin ||
            pitch < look.minimumY + kReachMargin || pitch > look.maximumY - kReachMargin)
            continue;
        const float score = s.charging ? s.distance : 1e6f + degreesBetween(eye.forward(), to);
        if (!best || score < bestScore) best = &s, bestScore = score;
    }
    if (!best) return false;
    target_ = best->dinosaur;
    knobStep_ = -1;
    actAt_ =
        std::max(actAt_, best->seenSince + double(random_.range(skill_.reactionMin, skill_.reactionMax)));
    return true;
}

// Nothing in sight: the scope comes down and the view sweeps from side to side, level.
void Aimer::scan(const Rig& rig) {
    if (rig.gun->Zooming) {
        tapZoom(rig);
        return;
    }
    const FPSController& look = *rig.look;
    if (scanYaw_ > 0 && look.rotationX >= scanYaw_ - 1) scanYaw_ = -std::abs(scanYaw_);
    if (scanYaw_ < 0 && look.rotationX <= scanYaw_ + 1) scanYaw_ = std::abs(scanYaw_);
    const Turn toward{scanYaw_ - look.rotationXtemp, -look.rotationYtemp};
    steer(rig, toward, skill_.scanSpeed * engine_.time.unscaledDeltaTime());
}

// Turns by `turn` less what the look controller still has to apply, at most `maxDegrees`.
void Aimer::steer(const Rig& rig, Turn turn, float maxDegrees) {
    const FPSController& look = *rig.look;
    Vec2 wanted{turn.yaw - (look.rotationXtemp - look.rotationX),
                turn.pitch - (look.rotationYtemp - look.rotationY)};
    const float length = glm::length(wanted);
    if (length > maxDegrees && length > 0) wanted *= maxDegrees / length;
    const Vec2 gain = degreesPerPixel(rig);
    if (gain.x <= 0 || gain.y <= 0) return;
    Vec2 pixels{wanted.x / gain.x, wanted.y / gain.y};
    if (rig.controls->invertLook) pixels.y = -pixels.y;
    if (!hand_.looking() && glm::length(pixels) < 0.5f) return;
    hand_.look(pixels, lookRest(engine_));
}

void Aimer::continueKnob(const Rig& rig) {
    const Gun& gun = *rig.gun;
    if (gun.IndexZoom == knobStep_ || !gun.Zooming || engine_.time.realtimeSinceStartup() > knobUntil_) {
        // A turn that ran out of time leaves the step where the knob stopped.
        if (gun.IndexZoom != knobStep_) knobStep_ = gun.IndexZoom;
        return hand_.lift();
    }
    // Down turns the knob in (a deeper step), up turns it out.
    hand_.moveKnob(gun.IndexZoom < knobStep_ ? -kKnobPixelsPerFrame : kKnobPixelsPerFrame);
}

bool Aimer::tapZoom(const Rig& rig) {
    const double now = engine_.time.realtimeSinceStartup();
    if (now < nextZoomTap_ || !tappable(engine_, *rig.zoomButton)) return false;
    hand_.lift();
    if (!hand_.idle()) return false;
    hand_.tap(centreOf(engine_, *rig.zoomButton));
    nextZoomTap_ = now + skill_.tapGap;
    return true;
}

bool Aimer::readyToFire(const Rig& rig) const {
    const Gun& gun = *rig.gun;
    return gun.gunState == kReady && gun.AmmoIn >= 1 && engine_.time.time() > gun.timefire + gun.FireRate &&
           rig.hud->totalLifes > 0 && tappable(engine_, *rig.fireButton);
}

bool Aimer::scopeSettled(const Rig& rig) const {
    const float wanted = scopeFieldOfView(*rig.gun);
    return std::abs(rig.view->fieldOfView - wanted) < 0.08f * wanted;
}

} // namespace qt::runner::autoplay
