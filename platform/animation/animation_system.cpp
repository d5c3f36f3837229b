#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace qt {

void AnimationSystem::animate(float frameSeconds) {
    // By index: a root-motion callback may create objects (and so animators) as
    // it runs.
    const std::vector<Animator*>& animators = engine_.live<Animator>();
    for (std::size_t i = 0; i < animators.size(); ++i) {
        Animator* a = animators[i];
        if (!a->isActiveAndEnabled()) continue;
        a->step(frameSeconds);
        const Vec3 delta = a->deltaPosition();
        if (!rootMotionTaken(a->object(), delta) && a->applyRootMotion) a->object().translate(delta);
    }
    const std::vector<ClipPlayer*>& players = engine_.live<ClipPlayer>();
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i]->isActiveAndEnabled()) players[i]->step(frameSeconds);
}

// Every enabled behaviour on the object hears of the displacement; any one
// taking it is enough.
bool AnimationSystem::rootMotionTaken(Object& object, const Vec3& delta) {
    bool taken = false;
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (b && b->isActiveAndEnabled() && b->onRootMotion(delta, Quat(1, 0, 0, 0))) taken = true;
    }
    return taken;
}

} // namespace qt
