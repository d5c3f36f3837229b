// The rifle and its controls on the player's rig: the rifle's cycle, scope and sounds, the bullet
// and case templates' behaviours, the look controller, the touch controls, and the bullet-time
// camera with the game's shot preset.
#include "game/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/world/world_sounds.h"
#include "sniper/ap_bullet_follow_preset.h"
#include "sniper/as_action_camera.h"
#include "sniper/as_bullet.h"
#include "sniper/fps_controller.h"
#include "sniper/fps_input_controller_mobile.h"
#include "sniper/gun_handdle.h"
#include "sniper/muzzle_flash.h"
#include "sniper/shell_drop.h"
#include "sniper/shot_trace.h"

namespace qt::scene {

namespace {

// Scope steps, widest first. The deepest keeps a dinosaur at the far end of a Hunt path (about
// 750 m off) some 90 px tall in a 720 px high view; there is one step per band of the zoom knob.
const std::vector<float> kScopeSteps = {20, 13, 9, 6.5, 4.5, 3.2, 2.2, 1.5};

void setUpRifle(const world::PlayerRig& rig, const world::Effects& fx) {
    const world::WorldSounds& sounds = world::worldSounds(rig.root->engine().log);
    rig.rifle->add<AudioSource>();
    auto* gun = rig.rifle->add<Gun>();
    gun->Bullets = rig.bulletTemplate;
    gun->Shell = rig.caseTemplate;
    gun->ShellSpawn = rig.shellSpawn;
    gun->MuzzlePoint = rig.muzzlePoint;
    gun->MuzzleFX = rig.muzzleFlashTemplate;
    gun->ZoomFOVLists = kScopeSteps;
    gun->CrosshairImg = rig.crosshair;
    gun->SoundGunFire = sounds.rifleShot;
    gun->SoundBoltStart = sounds.boltStart;
    gun->SoundBoltEnd = sounds.boltEnd;
    gun->SoundReloadStart = sounds.reloadStart;
    gun->SoundReloadEnd = sounds.reloadEnd;
    // A bolt-action hunting rifle: five in the magazine, one chambered, spares without end.
    gun->Clip = gun->ClipSize = 5;

    auto* drop = rig.caseTemplate->add<ShellDrop>();
    drop->Sounds.assign(sounds.caseImpacts.begin(), sounds.caseImpacts.end());
    drop->Effect = fx.caseDust;
    rig.muzzleFlashTemplate->add<MuzzleFlash>()->Speed = 40; // out within the flash's few frames
}

// The touch controls update before the look controller, so a drag turns the view in its own frame.
void setUpLook(const world::PlayerRig& rig) {
    rig.root->add<GunHanddle>()->FPScamera = rig.viewCamera->get<Camera>();
    rig.root->add<FPSInputControllerMobile>();
    auto* look = rig.root->add<FPSController>();
    look->FPSCamera = rig.viewCamera->get<Camera>();
    look->GunView = rig.rifleCamera->get<Camera>();
    // Records every shot; replays a miss when the player has switched the trace on.
    rig.root->engine().createObject("ShotTrace")->add<ShotTrace>()->viewCamera =
        rig.viewCamera->get<Camera>();
}

void setUpActionCamera(GameManager& manager, const world::PlayerRig& rig, const world::Effects& fx) {
    auto* bullet = rig.bulletTemplate->add<AS_Bullet>();
    bullet->ParticleHit = fx.impactDust;
    auto* camera = rig.actionCamera->add<AS_ActionCamera>();
    camera->SpotLight = rig.actionLight->get<Light>();
    // Following, the camera trails 50 x 0.2 = 10 m behind the point it watches, beside the
    // bullet's line: far enough that the bullet, a physics step ahead of that point, stays in
    // the 20 degree view.
    camera->Length = 50;
    auto* preset = rig.actionCamera->add<AP_BulletFollowPreset>();
    preset->ZoomMulti = 1.2f;
    camera->ActionPresets.emplace_back(preset);
    manager.actionCamera = camera;
}

} // namespace

void buildPlayerControls(GameManager& manager, const world::PlayerRig& rig, const world::Effects& fx) {
    setUpRifle(rig, fx);
    setUpLook(rig);
    setUpActionCamera(manager, rig, fx);
}

} // namespace qt::scene
