#pragma once
// Runs an AnimatorController on a segment model: parameters drive transitions
// between states, a transition cross-fades the two states' poses, and the
// playing clips' root motion gives the object's displacement each frame (scaled
// time). The animation system applies that displacement unless a behaviour on
// the object takes it (Behaviour::onRootMotion returns true).
//
//   auto* animator = dino->add<Animator>();
//   animator->controller = dinoController;
//   animator->setInteger("State", 3);

#include "platform/animation/animator_controller.h"
#include "platform/animation/pose_mixer.h"
#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class Animator : public Component, public LiveList<Animator> {
    QT_COMPONENT(Animator)
    // Changing it starts over in its default state with its default parameter
    // values.
    std::shared_ptr<const AnimatorController> controller;
    bool applyRootMotion = true; // without a behaviour taking it, the object is moved
    float speed = 1;

    // Unknown names log one line and read 0 / false.
    void setInteger(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setBool(const std::string& name, bool value);
    void setTrigger(const std::string& name); // cleared by the transition that uses it
    int getInteger(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool getBool(const std::string& name) const;
    bool hasParameter(const std::string& name) const;

    // Jumps to a state at once / cross-fades to it over `seconds`; false when
    // unknown.
    bool play(const std::string& state, float normalizedTime = 0);
    bool crossFade(const std::string& state, float seconds);

    const std::string& currentState() const; // empty without a controller
    // Of the current state: 0 at its start, 1 at its end; a non-looping state
    // holds 1 when played through, a looping one runs 0..1 each cycle.
    float normalizedTime() const;
    bool isInTransition() const { return next_ >= 0; }
    const std::string& nextState() const; // the state being faded to, empty when none
    // World displacement of the root in the last step (metres).
    Vec3 deltaPosition() const { return delta_; }

    // --- used by the animation system ---
    // Transitions, clip time, the segments' pose and this step's root
    // displacement.
    void step(float seconds);

  private:
    void bindController() const;
    float* parameter(const std::string& name, AnimatorParameter::Type type);
    float parameterValue(const std::string& name) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitReached(const AnimatorTransition& t) const;
    const AnimatorTransition* chooseTransition() const;
    void startTransition(int target, float seconds);
    float stateNormalized(int state, float time) const;
    float advance(int state, float time, float seconds) const;

    // Runtime state, bound to `controller` on first use.
    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<float> values_;
    mutable int current_ = -1;
    mutable float currentTime_ = 0;
    int next_ = -1;
    float nextTime_ = 0;
    float blendElapsed_ = 0, blendSeconds_ = 0;
    Vec3 delta_{0, 0, 0};
    PoseMixer mixer_;
};

} // namespace qt
