#pragma once
// The behaviour of every shootable dinosaur. The root's tag picks the kind: "Dino" walks a Hunt
// path and leaves at its end, "Attack" charges the player in Hunt mode, "Running" charges the
// player in Survive mode. The navigation agent carries it along `targets` at the speed of its
// animation's root motion; the animator's "State" picks the clip (walk, stand, run, attack, the
// two falls, the hit reaction). Hits come from the bullet side through dinoHitted,
// dinosurHitted and stopDinoMoving.

#include "platform/core/behaviour.h"

#include <vector>

namespace qt {

class Animator;
class NavMeshAgent;

class DianosurMoving : public Behaviour {
    QT_COMPONENT(DianosurMoving)
    std::vector<Handle<Object>> targets; // the path: 0 the spawn point, the last its end
    Handle<NavMeshAgent> agent;
    float health = 100;
    int i = 1;              // index of the next waypoint; the waypoint count once the last is chosen
    bool hit = false;       // path following is over: fallen, attacked or frozen
    bool isRunning = false; // the run-up has begun (at most once)
    Handle<Animator> dinoAnimator;
    Handle<Object> tempTarget; // what it turns toward: its waypoint, after an attack the rifle
    bool dinoDead = false;     // its kill has been counted

    void awake() override;
    void start() override;
    void update() override;
    bool onRootMotion(const Vec3& deltaPosition, const Quat& deltaRotation) override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // A bullet-follow hit: subtracts the damage, then the fall or the hit reaction.
    void dinoHitted(int lost);
    // Ends path following and starts the fall.
    void stopDinoMoving();
    // Clears the scene's attack flag, so dinosaurs created from now on are not frozen.
    void ResetDino();
    // Every dinosaur freezes while one attacks the player.
    void gameOverAttacked();
    // Turns a little along its walk, or standing toward `to` (a world position); tilted only as
    // the ground it walks needs.
    void rotateTowards(const Vec3& to);

    // Scene-bindable: the run-up, the fall, and a draw of 1 or 2.
    void bulletHittedToAttack();
    void runningDinoAttacked();
    int getRunningID();

    // --- routines ---
    // The run-up: stands for a second, then runs (once per dinosaur).
    Routine dinosurHitted();
    Routine playHitAnimaton();
    Routine attackMode();
    Routine dinosaurAfterFalling(Handle<Object> body);
    Routine slowMotionJumping();

  private:
    void followPath();
    void arriveAtPathEnd();
    void countKill();
    void setState(int value);
    int state() const;
};

} // namespace qt
