/*
 * Keeps one rifle of the rig selected and passes the controls' calls on to it. start gives every
 * rifle the player's camera and then selects the first; after that SwitchGun alone changes
 * CurrentGun, which the other calls read.
 */
#include "sniper/gun_handdle.h"

#include "platform/core/inspector.h"
#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "sniper/fps_controller.h"

namespace qt {

void GunHanddle::start() {
    if (Guns.empty()) {
        std::vector<Gun*> found;
        // Runs only for an empty list, so rifles set in the scene keep their order, and with it
        // their index.
        object().getAllInChildren(found, true);
        for (Gun* g : found)
            Guns.emplace_back(g);
    }
    for (Handle<Gun>& h : Guns) {
        Gun* gun = h.get();
        if (!gun) continue;
        if (Camera* cam = FPScamera.get()) {
            gun->NormalCamera = cam;
            // Must be set before SwitchGun below, because SetActive writes fovTemp to the camera
            // and would otherwise use the rifle's default of 60.
            gun->fovTemp = cam->fieldOfView;
        }
    }
    SwitchGun(0);
}

void GunHanddle::Shoot() {
    if (Gun* gun = CurrentGun.get()) gun->Shoot();
}

void GunHanddle::ZoomAdjust(int delta) {
    if (Gun* gun = CurrentGun.get()) gun->ZoomDelta(delta);
}

void GunHanddle::Zoom() {
    // Flips the scope at the current step, whereas ZoomToggle also moves through the steps.
    if (Gun* gun = CurrentGun.get()) gun->Zooming = !gun->Zooming;
}

void GunHanddle::ZoomToggle() {
    if (Gun* gun = CurrentGun.get()) gun->ZoomToggle();
}

void GunHanddle::Reload() {
    if (Gun* gun = CurrentGun.get()) gun->Reload();
}

void GunHanddle::OffsetAdjust(const Vec2& delta) {
    if (Gun* gun = CurrentGun.get()) gun->Offset += delta;
}

void GunHanddle::SwitchGun(int index) {
    const Camera* cam = FPScamera.get();
    // While the player's camera is off the switch is ignored and the current rifle stays.
    if (!cam || !cam->isActiveAndEnabled()) return;
    // All rifles are put down first, so two are never active at once, and choosing the current one
    // again resets its scope and raises it anew.
    for (Handle<Gun>& h : Guns)
        if (Gun* gun = h.get()) gun->SetActive(false);
    if (index < 0 || index >= int(Guns.size()) || !Guns[size_t(index)]) return;
    GunIndex = index;
    CurrentGun = Guns[size_t(index)];
    CurrentGun->SetActive(true);
}

void GunHanddle::SwitchGun() {
    // Wraps around: with three rifles, index 2 is followed by 0.
    SwitchGun(GunIndex + 1 < int(Guns.size()) ? GunIndex + 1 : 0);
}

void GunHanddle::HoldBreath(int noiseMult) {
    if (auto* motor = object().getInChildren<FPSController>(true)) motor->Holdbreath(float(noiseMult));
}

void GunHanddle::inspect(Inspector& in) {
    in.field("FPScamera", FPScamera);
    std::vector<Handle<Object>> guns;
    // The inspector gets the rifles' objects in a temporary list, with a null entry for an empty
    // handle.
    for (Handle<Gun>& h : Guns)
        guns.emplace_back(h ? &h->object() : nullptr);
    in.field("Guns", guns);
    in.field("GunIndex", GunIndex);
    in.field("CurrentGun", CurrentGun);
}

std::span<const Operation> GunHanddle::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&GunHanddle::Shoot>("Shoot"),
        operation<&GunHanddle::ZoomAdjust>("ZoomAdjust"),
        operation<&GunHanddle::Zoom>("Zoom"),
        operation<&GunHanddle::ZoomToggle>("ZoomToggle"),
        operation<&GunHanddle::Reload>("Reload"),
        // SwitchGun(int): the control picks the rifle by index.
        operation<static_cast<void (GunHanddle::*)(int)>(&GunHanddle::SwitchGun)>("SwitchGun"),
        operation<&GunHanddle::HoldBreath>("HoldBreath"),
    };
    return kOperations;
}

} // namespace qt
