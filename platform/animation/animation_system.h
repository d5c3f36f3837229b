#pragma once
// Frame step 6: every animator and clip player advances by the frame time
// (scaled), poses its model, and each animator's root displacement goes to the
// behaviours on its object (Behaviour::onRootMotion); when none takes it and
// the animator applies root motion, the object is moved by it. Add this system
// before the navigation system, whose agents move in the same step with the
// velocities the root-motion callbacks set.
//
//   engine.addSystem<AnimationSystem>();

#include "platform/core/engine_system.h"
#include "platform/core/math.h"

namespace qt {

class Engine;
class Object;

class AnimationSystem : public EngineSystem {
  public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void animate(float frameSeconds) override;

  private:
    bool rootMotionTaken(Object& object, const Vec3& delta);
    Engine& engine_;
};

} // namespace qt
