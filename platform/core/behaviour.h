#pragma once
// Game code: a component the engine calls back. A behaviour overrides only what it uses.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

#include <string>

namespace qt {

class Engine;
class Collider;
class RigidBody;

struct Collision {
    Collider* collider = nullptr; // the other collider
    RigidBody* body = nullptr;    // the other body, if any
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

// A press on a widget or on a collider (found by a ray from the camera that draws its layer).
struct PointerEvent {
    int touchId = 0;
    Vec2 position{0, 0}; // pixels, origin bottom left
    Vec2 delta{0, 0};    // pixels moved since the last event of this press (drags)
};

// Identifies one started run so that it can be stopped on its own.
struct RoutineRun {
    std::uint32_t id = 0;
    std::uint32_t generation = 0;
};

class Behaviour : public Component {
  public:
    // The class name as the game names it (used by the inspector, `call`, `set` and dumps).
    const char* className() const { return typeName(); }

    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    // The animation's root displacement of this frame; overriding it means the engine does not apply it.
    virtual bool onRootMotion(const Vec3& /*deltaPosition*/, const Quat& /*deltaRotation*/) { return false; }
    virtual void lateUpdate() {}
    virtual void onGui() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onCollisionEnter(const Collision&) {}
    // A press that began on this object's widget or collider: down, a drag each frame it moves,
    // up when it ends (wherever the touch is then).
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}

    // Runs `routine` with this behaviour's object as its runner.
    RoutineRun startRoutine(Routine routine);
    void stopRoutine(RoutineRun run);
    void stopAllRoutines();

    // Reached by Object::sendMessageUpwards; returns whether this behaviour handles `message`.
    virtual bool onMessage(const std::string& /*message*/, float /*value*/) { return false; }

  private:
    friend class Engine;
    bool started_ = false;
};

} // namespace qt
