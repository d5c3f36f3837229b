#pragma once
// The shot trace: after a missed shot, a short replay drawn in the world so the player sees why
// it missed. A yellow mark where the crosshair pointed (on the aim line, at the target's distance or
// on whatever it met short of that), the bullet's path with its drop in white (ending where it struck),
// and the target's own track in orange from
// where it stood at the shot (a sphere) to where it was when the bullet went by (a red sphere).
// It records every shot; it draws only when the player has switched it on.

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/singletons.h"

#include <vector>

namespace qt {

class ShotTrace : public Behaviour {
    QT_COMPONENT(ShotTrace)
    static inline Instance<ShotTrace> instance;
    bool enabled = false;       // the player's setting
    Handle<Camera> viewCamera;  // scene: the crosshair is the centre of its view
    float replaySeconds = 1.5f; // real seconds over which the paths are drawn
    float holdSeconds = 2.5f;   // real seconds they stay drawn afterwards
    float aimConeDegrees = 12;  // a dinosaur this far off the aim line or nearer is the target
    // The last shot, recorded one point per physics step while its bullet flew.
    Vec3 crosshairPoint{0, 0, 0};
    std::vector<Vec3> bulletPath;
    std::vector<Vec3> targetPath; // empty without a target
    Handle<Object> target;        // the dinosaur nearest the aim line when the shot left
    bool missPending = false;     // the shot cost a life; the replay waits for its bullet to end
    bool showing = false;
    Handle<Object> drawing; // the replay's marks while shown

    void awake() override;
    void fixedUpdate() override;
    void update() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // A bullet has started (it calls this from its start): recording begins.
    void recordShot(Object& bullet);
    // The bullet has struck what stops it, at `at`: its flight ends there. A condemned bullet lingers
    // a while before it is removed, and where it drifts meanwhile is no part of the shot.
    void bulletStopped(const Object& bullet, const Vec3& at);
    // Draws the recorded shot now (a miss does this on its own when enabled).
    void replay();
    void clearReplay();

  private:
    Object* findTarget(const Vec3& eye, const Vec3& aim) const;
    void reveal(float shownFraction);
    void fitToView();

    Handle<Object> bullet_; // the bullet being recorded
    bool shotOpen_ = false; // its outcome is not known yet
    float bulletEnded_ = 0; // real seconds: the last step it was seen
    int lastLives_ = -1;
    float replayStart_ = 0;                                 // real seconds
    std::vector<Handle<Object>> bulletMarks_, targetMarks_; // in path order, revealed in turn
    struct SizedMark {
        Handle<Object> mark;
        float pixels = 0;  // radius on screen
        bool tube = false; // a line: only its width follows the view
    };
    std::vector<SizedMark> sized_;
};

} // namespace qt
