#pragma once
// The bullet-time camera: a second camera that takes the view from the player's cameras while a
// preset wants it, trails or watches a point, keeps clear of walls and the ground, and owns the
// global time scale while a preset has asked for one, except while play is held or the game is
// over. Its windows run on real time, and wait while play is held.

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"

#include <vector>

namespace qt {

class AS_ActionPreset;
class AudioListener;

class AS_ActionCamera : public Behaviour {
    QT_COMPONENT(AS_ActionCamera)
    std::vector<Handle<AS_ActionPreset>> ActionPresets; // the first one serves every shot
    float FOVTarget = 60;                               // degrees the camera eases toward
    Handle<Object> ObjectLookAt;                        // its position is the look-at point
    float TimeDuration = 2;                             // real seconds of the camera window
    float SlowTimeDuration = 2;                         // real seconds of the time request
    bool InAction = false;
    bool Detected = false;
    bool HitTarget = false;
    static inline float initialFixedTimeStep = 1; // physics step length at time scale 1
    float timeTemp = 0;                           // real seconds: start of the camera window
    float slowtimeTemp = 0;                       // real seconds: start of the time request
    std::vector<bool> cameraEnabledTemp, audiolistenerEnabledTemp;
    float timeScaleTarget = 1;
    bool cameraTemp = false; // the other cameras are held off
    bool Follow = false;
    float Length = 6;     // metres behind the look-at point when following
    float LengthMult = 0; // 2 after the first clear
    float lengthCast = 0; // working distance, shortened by walls
    float Damping = 10;   // per physics step; 1 or more moves at once
    int IgnoreCameraLayer = 11;
    float ColliderOffset = 1;
    Handle<Light> SpotLight; // lit exactly while this camera is enabled
    Handle<Camera> MainCamera;
    bool timeSetByASK = false; // a time request is active
    float fovTemp = 60;
    std::vector<Handle<Camera>> cams; // found at the take-over
    Vec3 CameraOffset{0, 0, 0};
    Vec3 cameraPosition{0, 0, 0};
    Vec3 LookAtOffset{0, 0, 0};
    Vec3 lookAtPosition{0, 0, 0};
    bool CollisionEnabled = true;
    bool onWallCollision = false;
    bool HaveAnotherTimeSytem = false;
    // The player's choice: always, kill shots only or never (a BulletTimeCamera value). A shot the
    // camera may not ride flies at normal speed with the player's view; a tap skips the ride.
    int bulletTimeCamera = 0;
    bool viewThisShot = true; // this shot may take the view and slow time

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    AS_ActionPreset* GetPresets() const;
    void setTarget();
    void CameraActive();
    void CameraRestore();
    void ClearTarget();
    void ActionBullet(float duration);
    void Slowmotion(float scale, float duration);
    void SlowmotionNow(float scale, float duration);
    void SetPosition(const Vec3& point, bool blend);
    void SetPositionDistance(const Vec3& point, bool blend);
    // Hands the view back and brings normal speed now; the rest of the shot stays with the player.
    void skipShot();

  private:
    void controlTime();
    void avoidWalls();
};

} // namespace qt
