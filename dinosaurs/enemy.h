#pragma once
// A simple ground enemy: on a character controller it runs toward a random point of the valley
// or stands, changing its mind every 100 to 499 frames, and falls while no ground is under it.

#include "platform/core/behaviour.h"

#include <string>

namespace qt {

class CharacterController;

class Enemy : public Behaviour {
    QT_COMPONENT(Enemy)
    float GravityMult = 1;
    float Slip = 10; // how fast the move direction turns toward the target, fraction per second
    float fallvelocity = 0;
    Vec3 moveDirection{0, 0, 0}; // its vertical part carries fallvelocity
    Handle<Object> Myself;       // whose clip player runs the poses; the own object when empty
    float Speed = 3;             // metres per second
    Vec3 targetPosition{0, 0, 0};
    int timethink = 0; // frames until the next decision
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    int state = 0; // 0 runs toward the target, 1 stands
    Handle<CharacterController> characterController;
    float DistanceToGround = 0.1f; // the ground ray's length, less 0.1
    bool isGrounded = false;

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;

    bool GroundChecking();

  private:
    void decide();
};

} // namespace qt
