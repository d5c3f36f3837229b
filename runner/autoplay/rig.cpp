/*
 * Gathers the running scene's objects into one Rig, following links from three live singletons. A
 * missing link yields nothing, so a caller that gets a rig can use its pointers unchecked.
 */
#include "runner/autoplay/rig.h"

#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/core/object.h"
#include "sniper/as_bullet.h"
#include "sniper/fps_controller.h"
#include "sniper/fps_input_controller_mobile.h"
#include "sniper/gun.h"
#include "sniper/gun_handdle.h"

namespace qt::runner::autoplay {

std::optional<Rig> findRig() {
    Rig r;
    r.hud = GameUI::instance.get();
    r.manager = GameManager::instance.get();
    r.controls = FPSInputControllerMobile::instance.get();
    if (!r.hud || !r.manager || !r.controls) return std::nullopt;
    r.look = r.controls->FPSmotor.get();
    // A controller without a gun holder leaves the gun null, which the check below turns into no
    // rig.
    const GunHanddle* guns = r.controls->gunHanddle.get();
    r.gun = guns ? guns->CurrentGun.get() : nullptr;
    r.view = r.look ? r.look->FPSCamera.get() : nullptr;
    r.fireButton = r.hud->fireButton.get();
    r.zoomButton = r.hud->zoomButton.get();
    r.zoomPanel = r.controls->zoomUIBackImage.get();
    if (!r.look || !r.gun || !r.view || !r.fireButton || !r.zoomButton || !r.zoomPanel) return std::nullopt;
    const Object* bullet = r.gun->Bullets.get();
    const AS_Bullet* flight = bullet ? bullet->get<AS_Bullet>() : nullptr;
    // Bullet speed is optional: without a bullet or its AS_Bullet the rig still stands, with 0
    // meaning unknown.
    r.muzzleVelocity = flight ? flight->MuzzleVelocity : 0;
    return r;
}

} // namespace qt::runner::autoplay
