/*
 * Runs the rifle as a state machine stepped once a frame. Shoot fires only from kReady and moves
 * gunState on; update then carries it through cool-down, bolt or reload by game time and clip
 * progress, and eases the scope afterwards. With SemiAuto off, a cartridge enters Clip when a
 * reload finishes, leaves it as the bolt starts and counts in AmmoIn once the bolt ends. Zooming
 * is the shared switch: zoom calls set it, shots and reloads clear it, and the lens, field of
 * view, look sensitivity and crosshair follow it. SetActive and the sway both build on the rest
 * position that awake stores.
 */
#include "sniper/gun.h"

#include "base/singleton.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/gui.h"
#include "platform/core/inspector.h"
#include "platform/core/operations.h"
#include "platform/core/random.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigid_body.h"
#include "sniper/as_bullet.h"
#include "sniper/fps_controller.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {

constexpr Vec3 kLowered{0, 1, 0}; // a rifle rises into view from this far below its rest

float gameNow() {
    return float(gameTime().time());
}

// How much smaller a scene pixel's angle is at `fov` than at `unscoped` (both vertical, degrees).
float magnificationOf(float fov, float unscoped) {
    // Screen size goes with the tangent of the half angle, not with the angle itself: fov 20
    // against unscoped 60 gives 0.176 / 0.577, about 0.31, not 0.33. An unscoped angle of 0 gives
    // 1, which avoids the division by zero.
    const float wide = std::tan(0.5f * unscoped * kDeg2Rad);
    return wide > 0 ? std::tan(0.5f * fov * kDeg2Rad) / wide : 1.0f;
}

} // namespace

void Gun::awake() {
    rotationTemp = object().localRotation();
    // The rest pose must be read before the rifle is lowered, because SetActive and fixedUpdate
    // work from it. A rest at y -0.3 starts at y -1.3, and the sway's easing then lifts it into
    // place.
    positionTemp = object().localPosition();
    object().setLocalPosition(positionTemp - kLowered);
}

void Gun::start() {
    // The cycle waits on clip progress to end a bolt or a reload, so the clips have to keep
    // running while the rifle is out of view.
    if (auto* clips = object().get<ClipPlayer>()) clips->cullingMode = ClipPlayer::CullingMode::AlwaysAnimate;
    FPSmotor = object().root().getInChildren<FPSController>(true);
    Zooming = false;
    audiosource = object().get<AudioSource>();
    // The unscoped angle: easeScope returns the view to it and measures magnification against it,
    // so it has to be read while the view is not zoomed.
    if (Camera* cam = NormalCamera.get()) fovTemp = cam->fieldOfView;
}

bool Gun::viewCameraEnabled() const {
    const Camera* cam = NormalCamera.get();
    return cam && cam->isActiveAndEnabled();
}

void Gun::playOnce(const AudioClip& clip) {
    AudioSource* source = audiosource.get();
    // An unset clip leaves the source as it is. All the rifle's sounds share this one source, so
    // each new one takes the place of the clip before it.
    if (!clip || !source) return;
    source->setClip(clip);
    source->play();
}

// --- the shot ---

void Gun::Shoot() {
    if (!Active) return;
    Zooming = false; // every press lowers the scope, also a refused one
    // With timefire 10 and FireRate 0.2, a press is refused up to and including 10.2. When
    // SemiAuto is off, the state check below holds longer, as cool-down and bolt must pass first.
    if (timefire + FireRate >= gameNow()) return;
    if (gunState != kReady) return;
    if (AmmoIn >= 1) {
        playOnce(SoundGunFire);
        GameUI* hud = GameUI::instance.get();
        // One number is taken per shot and given to every bullet of the loop, so a BulletNum of 3
        // makes three bullets with the same shotNumber. Without a HUD it is 0.
        const int shot = hud ? hud->openShot() : 0;
        for (int i = 0; i < BulletNum && Bullets; ++i)
            fireCartridge(shot);
        // Arms the case ejection for the next bolt; advanceCycle sets it again once the case is
        // out.
        boltout = false;
        if (auto* clips = object().get<ClipPlayer>()) {
            clips->stop();
            clips->play(ShootPose);
        }
        timefire = cooldowntime = gameNow();
        if (!SemiAuto) {
            gunState = kCoolingDown;
            // The spent cartridge leaves AmmoIn here, and that zero is what makes the kReady case
            // work the bolt after the cool-down.
            AmmoIn -= 1;
        } else {
            throwCase();
            if (Clip >= 1) {
                AmmoIn = 1;
                Clip -= 1;
            } else {
                gunState = kNeedsReload;
            }
        }
    }
    // Overrides the cool-down set above: after the last cartridge of the clip the rifle goes to
    // the reload first, and the bolt is worked once that is done.
    if (Clip <= 0) gunState = kNeedsReload;
}

void Gun::fireCartridge(int shot) {
    Engine& e = engine();
    Camera* cam = NormalCamera.get();
    if (!cam) return;
    // The screen's centre at depth 0 is the camera's own position.
    const Object& view = cam->object();
    Object* bullet = e.instantiate(*Bullets, view.position(), view.rotation());
    const int rx = e.random.range(-Spread, Spread), ry = e.random.range(-Spread, Spread),
              rz = e.random.range(-Spread, Spread);
    // Offset and spread are thousandths added to the unit view direction. Looking along world z,
    // an Offset.x of 5 with no spread turns the aim by 0.005, which is 0.5 units sideways at a
    // distance of 100.
    const Vec3 deviation = Vec3(Offset.x + float(rx), Offset.y + float(ry), float(rz)) * 0.001f;
    bullet->setRotation(lookRotation(view.forward() + deviation));
    if (auto* flight = bullet->get<AS_Bullet>()) flight->shotNumber = shot;
    e.destroy(bullet, LifeTimeBullet);
    if (MuzzleFX && MuzzlePoint) {
        // The flash is parented to the muzzle, so it moves with the rifle for as long as it lasts.
        Object* flash =
            e.instantiate(*MuzzleFX, MuzzlePoint->position(), MuzzlePoint->rotation(), MuzzlePoint.get());
        e.destroy(flash, 3);
    }
}

void Gun::throwCase() {
    // Called at the shot when SemiAuto is on and from the bolt otherwise. Without a template or a
    // spawn point no case appears and the cycle goes on unchanged.
    if (!Shell || !ShellSpawn) return;
    Engine& e = engine();
    Object* shell = e.instantiate(*Shell, ShellSpawn->position(), ShellSpawn->rotation());
    if (auto* body = shell->get<RigidBody>()) {
        body->addForce(ShellSpawn->right() * 2.0f);
        body->addTorque(toEuler(e.random.rotationUniform()) * 10.0f);
    }
    e.destroy(shell, 5);
}

// --- operations ---

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    const int last = int(ZoomFOVLists.size()) - 1;
    // Only the sign counts: 3 moves in by one step as 1 does, and 0 moves out like -1. The index
    // stops at both ends, and Zooming is left alone.
    if (plus >= 1) {
        if (IndexZoom < last) IndexZoom += 1;
    } else if (IndexZoom > 0) {
        IndexZoom -= 1;
    }
}

void Gun::ZoomToggle() {
    Zooming = true;
    // Steps in on each call and wraps out of the scope after the last step: with three steps and
    // IndexZoom 0, the calls give 1, then 2, then 0 with the scope down.
    if (IndexZoom < int(ZoomFOVLists.size()) - 1) {
        IndexZoom += 1;
    } else {
        IndexZoom = 0;
        Zooming = false;
    }
}

void Gun::Reload() {
    if (gunState != kReady) return;
    // Emptying the chamber as well makes the kReady case work the bolt after the reload, which
    // takes the first cartridge from the new clip.
    AmmoIn = 0;
    Clip = 0;
    gunState = kNeedsReload;
}

void Gun::SetActive(bool active) {
    Active = active;
    object().setActive(active);
    // Either way the rifle starts over: scope down, first step, lowered below its rest. The camera
    // jumps to fovTemp instead of easing, since an inactive rifle no longer runs easeScope.
    Zooming = false;
    IndexZoom = 0;
    object().setLocalPosition(positionTemp - kLowered);
    if (Camera* cam = NormalCamera.get()) cam->fieldOfView = fovTemp;
}

// --- per frame ---

void Gun::update() {
    FPSController* motor = FPSmotor.get();
    if (HideGunWhileZooming && motor && viewCameraEnabled()) motor->HideGun(!Zooming);
    ClipPlayer* clips = object().get<ClipPlayer>();
    if (!clips || !Active) return;
    // Runs before the look and scope steps so that a reload that starts now, which clears Zooming,
    // already opens the view in this same frame.
    advanceCycle(*clips);

    if (motor) {
        // MouseSensitiveZoom is the value easeScope worked out in the previous frame, since it
        // runs further down.
        const float mult = Zooming ? MouseSensitiveZoom : MouseSensitive;
        motor->sensitivityXMult = motor->sensitivityYMult = mult;
        motor->Noise = Zooming;
    }
    easeScope();
    // Sounds deepen with slowed time, but not below half pitch: a time scale of 0.2 still plays at
    // 0.5.
    if (AudioSource* source = audiosource.get()) source->pitch = std::max(0.5f, engine().time.timeScale());
}

void Gun::advanceCycle(ClipPlayer& clips) {
    switch (gunState) {
    case kReady:
        // A loaded chamber rests here. An empty one works the bolt if the clip holds a cartridge
        // and asks for a reload if not.
        if (AmmoIn >= 1) break;
        if (Clip < 1) {
            gunState = kNeedsReload;
            break;
        }
        clips.setDefaultClip(BoltPose);
        clips.crossFade(BoltPose, 0.5f);
        gunState = kBolting;
        // Shots and reloads have lowered the scope, so this applies only when the player raised it
        // again before the bolt began.
        if (FPSController* motor = FPSmotor.get(); motor && Zooming) motor->CameraForceRotation({0, 0, 20});
        playOnce(SoundBoltStart);
        // The cartridge is in neither count until endBolt sets AmmoIn, and gunState refuses shots
        // meanwhile. From AmmoIn 0 and Clip 30 the bolt passes through 0 and 29 to 1 and 29.
        Clip -= 1;
        break;
    case kCoolingDown:
        if (gameNow() >= cooldowntime + CooldownTime) gunState = kReady;
        break;
    case kBolting:
        clips.play();
        // The progress stays past BoltTime for many frames, so boltout limits the ejection to one.
        // Only Shoot clears it, so a second bolt with no shot in between throws no case.
        if (clips.normalizedTime(BoltPose) > BoltTime && !boltout) {
            throwCase();
            boltout = true;
        }
        if (clips.normalizedTime(BoltPose) > 0.9f) endBolt(clips);
        break;
    case kNeedsReload:
        if (!clips.hasClip(ReloadPose) || (AmmoPack < 1 && !InfinityAmmo)) {
            gunState = kReady; // dry: back here next frame
            break;
        }
        clips.setDefaultClip(ReloadPose);
        clips.crossFade(ReloadPose, 0.5f);
        gunState = kReloading;
        Zooming = false;
        playOnce(SoundReloadStart);
        break;
    case kReloading:
        finishReload(clips);
        break;
    default:
        break;
    }
}

// The shot is reported here, once the bolt has chambered the next cartridge.
void Gun::endBolt(ClipPlayer& clips) {
    instanceOf<GameManager>().bulletStop();
    if (Object* line = instanceOf<GameUI>().shootText.get()) line->setActive(false);
    instanceOf<GameUI>().checkGameOver();
    gunState = kReady;
    AmmoIn = 1;
    clips.crossFade(IdlePose, ClipPlayer::kDefaultFade);
    playOnce(SoundBoltEnd);
}

void Gun::finishReload(ClipPlayer& clips) {
    if (!clips.hasClip(ReloadPose)) {
        gunState = kReady;
        return;
    }
    // The default clip marks whether the reload animation was started; if another one is set, the
    // reload is started here so that its progress can reach the end.
    if (clips.defaultClip() != ReloadPose) {
        clips.setDefaultClip(ReloadPose);
        clips.crossFade(ReloadPose, 0.5f);
    }
    // The clip is filled at 80 percent of the animation, and until then gunState keeps the rifle
    // from firing.
    if (clips.normalizedTime(ReloadPose) <= 0.8f) return;
    gunState = kReady;
    if (InfinityAmmo) {
        Clip = ClipSize;
    } else {
        // A short reserve gives a short clip: an AmmoPack of 12 with a ClipSize of 30 gives Clip
        // 12 and leaves 0. AmmoIn is not touched, so an empty chamber is filled by the bolt next.
        Clip = std::min(AmmoPack, ClipSize);
        AmmoPack -= Clip;
    }
    if (Clip > 0) {
        clips.crossFade(IdlePose, ClipPlayer::kDefaultFade);
        playOnce(SoundReloadEnd);
    }
}

// Per frame, not per second: the view closes a tenth of the gap each frame.
void Gun::easeScope() {
    Camera* cam = NormalCamera.get();
    if (Zooming) {
        if (Object* lens = zoomLence.get()) lens->setActive(true);
        // With no scope steps the lens still shows, but the view and the scoped sensitivity stay
        // as they are.
        if (ZoomFOVLists.empty()) return;
        const float f = ZoomFOVLists[size_t(std::clamp(IndexZoom, 0, int(ZoomFOVLists.size()) - 1))];
        // From 60 towards 20 the view goes to 56, then 52.4, and so on, closing in on the step
        // without a jump.
        if (cam) cam->fieldOfView += (f - cam->fieldOfView) / 10;
        // The look slows with the magnification the view has now, so the world keeps moving
        // with the finger at every step and while the view eases between them.
        const float now = cam ? cam->fieldOfView : f;
        MouseSensitiveZoom = MouseSensitive * magnificationOf(now, fovTemp);
    } else {
        if (Object* lens = zoomLence.get()) lens->setActive(false);
        if (cam) cam->fieldOfView += (fovTemp - cam->fieldOfView) / 10;
    }
}

// --- per physics step: sway ---

void Gun::fixedUpdate() {
    const FPSController* motor = FPSmotor.get();
    if (!motor || !Active) return;
    const GameTime& time = engine().time;
    const auto* body = object().root().get<CharacterController>();
    // Half the body's speed picks the sway: speed 5 gives 2.5 and the strongest, speed 3 gives 1.5
    // and the middle one. Below speed 2, k is 0 and the rifle holds still, 0.015 above its rest.
    const float s = std::clamp(body ? glm::length(body->velocity()) * 0.5f : 0.0f, 0.0f, 10.0f);
    const float k = s > 2 ? 1.4f : s >= 1 ? 1.0f : 0.0f;
    const float a = s > 2 ? 0.2f : s >= 1 ? 0.1f : 0.05f;
    const float t = float(time.time()), step = time.fixedDeltaTime();
    const Vec3 target =
        positionTemp + Vec3(a * std::sin(5 * k * t) * 0.2f, a * std::cos(10 * k * t) * 0.3f, 0);
    Object& self = object();
    // Easing towards the target, at 0.08 of the gap for a step of 0.02 s, is also what raises a
    // rifle that awake or SetActive has lowered.
    self.setLocalPosition(lerp(self.localPosition(), target, 4 * step));
    const Vec3 angles =
        toEuler(rotationTemp) + Vec3(motor->rotationDif.x, motor->rotationDif.y, 7 * motor->direction.x);
    // The rifle trails the turn of the view and leans when moving sideways: a direction.x of 1
    // adds 7 to the z angle.
    self.setLocalRotation(slerp(self.localRotation(), fromEuler(angles), 3 * step));
}

// The cross is drawn over the whole canvas, so it stands down while a panel holds play (pause,
// settings, help) and while the HUD has put its cross away (the revive offer, game over).
bool Gun::crossHidden() const {
    const GameManager* manager = GameManager::instance.get();
    const GameUI* hud = GameUI::instance.get();
    const Object* cross = hud ? hud->CrossHair.get() : nullptr;
    // A missing manager, HUD or cross hides nothing, so the crosshair is still drawn without them.
    return (manager && manager->gamePaused) || (hud && hud->gameOver) ||
           (cross && !cross->activeInHierarchy());
}

void Gun::onGui() {
    if (!Active || !viewCameraEnabled() || Zooming || !CrosshairImg || crossHidden()) return;
    const Input& input = engine().input;
    // Drawn at the texture's own size and centred: 64 pixels on a screen 1920 wide start at x 928.
    const float w = float(CrosshairImg->width), h = float(CrosshairImg->height);
    engine().gui.drawTexture(
        {(float(input.screenWidth()) - w) / 2, (float(input.screenHeight()) - h) / 2, w, h}, CrosshairImg,
        {1, 1, 1, 0.8f});
}

// Running state such as gunState, boltout and the timers is listed along with the settings.
void Gun::inspect(Inspector& in) {
    in.field("Active", Active);
    in.field("Bullets", Bullets);
    in.field("LifeTimeBullet", LifeTimeBullet);
    in.field("Shell", Shell);
    in.field("ShellSpawn", ShellSpawn);
    in.field("MuzzlePoint", MuzzlePoint);
    in.field("MuzzleFX", MuzzleFX);
    in.field("NormalCamera", NormalCamera);
    in.field("FireRate", FireRate);
    in.field("ZoomFOVLists", ZoomFOVLists);
    in.field("IndexZoom", IndexZoom);
    in.field("Offset", Offset);
    in.field("CooldownTime", CooldownTime);
    in.field("BoltTime", BoltTime);
    in.field("HideGunWhileZooming", HideGunWhileZooming);
    in.field("MouseSensitive", MouseSensitive);
    in.field("Zooming", Zooming);
    in.field("SemiAuto", SemiAuto);
    in.field("InfinityAmmo", InfinityAmmo);
    in.field("BulletNum", BulletNum);
    in.field("Spread", Spread);
    in.field("Clip", Clip);
    in.field("ClipSize", ClipSize);
    in.field("AmmoIn", AmmoIn);
    in.field("AmmoPack", AmmoPack);
    in.field("MouseSensitiveZoom", MouseSensitiveZoom);
    in.field("boltout", boltout);
    in.field("timefire", timefire);
    in.field("gunState", gunState);
    in.field("audiosource", audiosource);
    in.field("fovTemp", fovTemp);
    in.field("cooldowntime", cooldowntime);
    in.field("rotationTemp", rotationTemp);
    in.field("positionTemp", positionTemp);
    in.field("IdlePose", IdlePose);
    in.field("ShootPose", ShootPose);
    in.field("ReloadPose", ReloadPose);
    in.field("BoltPose", BoltPose);
    in.field("FPSmotor", FPSmotor);
    in.field("zoomLence", zoomLence);
    in.field("CrosshairImg", CrosshairImg);
    in.field("SoundGunFire", SoundGunFire);
    in.field("SoundBoltEnd", SoundBoltEnd);
    in.field("SoundBoltStart", SoundBoltStart);
    in.field("SoundReloadStart", SoundReloadStart);
    in.field("SoundReloadEnd", SoundReloadEnd);
}

std::span<const Operation> Gun::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&Gun::Shoot>("Shoot"),
        operation<&Gun::ZoomDelta>("ZoomDelta"),
        operation<&Gun::ZoomToggle>("ZoomToggle"),
        operation<&Gun::Reload>("Reload"),
    };
    // The span only points at the table, which therefore has to be static to outlive the call.
    return kOperations;
}

} // namespace qt
