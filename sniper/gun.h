#pragma once
// The bolt-action rifle: fires bullets from the centre of the view, runs the shot, cool-down,
// bolt and reload cycle on its named clips, eases the view into and out of the scope, hands the
// look controller its sensitivity, sways, ejects cases and draws the crosshair. At the end of
// every bolt it reports the shot: the controls locked for the flight are released and the HUD
// settles the outcome.

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class AudioSource;
class ClipPlayer;
class FPSController;

// gunState codes.
enum GunState : int { kReady = 0, kCoolingDown = 1, kBolting = 2, kNeedsReload = 3, kReloading = 4 };

class Gun : public Behaviour {
    QT_COMPONENT(Gun)
    bool Active = true;       // the selected rifle; an inactive one neither fires nor updates
    Handle<Object> Bullets;   // bullet template, one per cartridge
    float LifeTimeBullet = 5; // seconds after the shot a bullet is removed at the latest
    Handle<Object> Shell;     // case template, with a body
    Handle<Object> ShellSpawn;
    Handle<Object> MuzzlePoint;
    Handle<Object> MuzzleFX;
    Handle<Camera> NormalCamera;     // the view camera: bullets start at it, its field of view zooms
    float FireRate = 0.2f;           // seconds between two shots at least
    std::vector<float> ZoomFOVLists; // field of view of each scope step, degrees
    int IndexZoom = 0;
    Vec2 Offset{0, 0};         // aiming bias on the world x and y axes, thousandths
    float CooldownTime = 0.8f; // seconds after a shot before the bolt is worked
    float BoltTime = 0.35f;    // fraction of the bolt clip at which the case flies out
    std::shared_ptr<const Texture> CrosshairImg;
    bool HideGunWhileZooming = true;
    AudioClip SoundGunFire, SoundBoltEnd, SoundBoltStart, SoundReloadStart, SoundReloadEnd;
    float MouseSensitive = 1;
    bool Zooming = false;
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    int Spread = 0;
    int Clip = 30;
    int ClipSize = 30;
    int AmmoIn = 1;
    int AmmoPack = 90;
    float MouseSensitiveZoom = 0.5f;
    bool boltout = false;
    float timefire = 0; // game seconds of the last shot
    int gunState = kReady;
    Handle<AudioSource> audiosource;
    float fovTemp = 60; // degrees: the view without the scope
    float cooldowntime = 0;
    Quat rotationTemp{1, 0, 0, 0};
    Vec3 positionTemp{0, 0, 0};
    std::string IdlePose = "Idle", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";
    Handle<FPSController> FPSmotor;
    Handle<Object> zoomLence; // the scope's lens overlay

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onGui() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void Shoot();
    void ZoomDelta(int plus);
    void ZoomToggle();
    void Reload();
    void SetActive(bool active);
    // The player's own view is showing (not the bullet-time camera's).
    bool viewCameraEnabled() const;
    // The cross stands down: a panel holds play or the HUD has put it away.
    bool crossHidden() const;

  private:
    void fireCartridge(int shot);
    void throwCase();
    void advanceCycle(ClipPlayer& clips);
    void endBolt(ClipPlayer& clips);
    void finishReload(ClipPlayer& clips);
    void easeScope();
    void playOnce(const AudioClip& clip);
};

} // namespace qt
