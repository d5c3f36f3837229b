#pragma once
// A subsystem the frame loop steps (physics, animation, navigation, rendering, audio).
// Systems are added in a visible order by the app and called in that order.

#include "platform/core/math.h"

namespace qt {

class Object;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Frame step 3, for a press no widget takes: the scene object under the screen point (pixels,
    // origin bottom left), or nullptr. The first system that answers wins.
    virtual Object* pointerTarget(Vec2 /*screenPoint*/) { return nullptr; }
    virtual void fixedStep(float /*stepSeconds*/) {} // frame step 2, after fixed updates
    virtual void deliverCollisions() {}              // frame step 2, after the physics step
    virtual void animate(float /*frameSeconds*/) {}  // frame step 6
    virtual void render() {}                         // frame step 8, before the GUI passes
    virtual void present() {}                        // frame step 8, after the GUI passes
};

} // namespace qt
