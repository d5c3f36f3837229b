#pragma once
// Holds the rifles on the player rig; every rifle operation of the controls goes through it to
// the current rifle.

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "sniper/gun.h"

#include <vector>

namespace qt {

class GunHanddle : public Behaviour {
    QT_COMPONENT(GunHanddle)
    Handle<Camera> FPScamera;      // the player's view camera
    std::vector<Handle<Gun>> Guns; // collected from the rig's children when the scene gives none
    int GunIndex = 0;
    Handle<Gun> CurrentGun; // forwarding does nothing while empty

    void start() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void Shoot();
    void ZoomAdjust(int delta);
    void Zoom();
    void ZoomToggle();
    void Reload();
    void OffsetAdjust(const Vec2& delta);
    void SwitchGun(int index);
    void SwitchGun();
    void HoldBreath(int noiseMult);
};

} // namespace qt
