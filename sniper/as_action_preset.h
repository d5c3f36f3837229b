#pragma once
// Base of the bullet-time camera presets: the bullet calls these at fixed moments of its flight
// (slot order below) and a preset moves the action camera, switches the view and asks for a time
// scale. Each base step acts only while the preset knows the action camera.

#include "platform/core/behaviour.h"

namespace qt {

class AS_ActionCamera;
class AS_Bullet;
class AS_BulletHiter;

class AS_ActionPreset : public Behaviour {
  public:
    Handle<AS_ActionCamera> ActionCam; // the scene's only action camera, found at start
    float ZoomMulti = 1;               // distance used to place the camera beside the bullet

    void start() override { Initialize(); }
    void Initialize();
    void inspect(Inspector& in) override;

    virtual void Shoot(Object& bullet);
    virtual void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point);
    virtual void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point);
    virtual void TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, const Vec3& point);
    virtual void OnBulletDestroy();

  protected:
    AS_ActionCamera* cam() const { return ActionCam.get(); }

  private:
    // Watches the bullet go by the target: a miss that no hit reported ends the shot.
    Routine passingWatch(Handle<AS_Bullet> bullet, Vec3 targetPosition);
};

} // namespace qt
