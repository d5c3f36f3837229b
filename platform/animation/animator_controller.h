#pragma once
// The state machine an Animator runs, shared by every copy of a model.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addParameter("State", AnimatorParameter::Type::Int);
//   c->addState("Walk", walkClip);                       // the first state is
//   the default c->addState("Run", runClip).speed = 1.2f; c->addState("Fall",
//   fallClip, /*loop=*/false); c->addTransition("", "Run", 0.2f).when("State",
//   AnimatorCondition::Mode::Equals, 3); // from any state
//   c->addTransition("Fall", "Walk", 0.3f).exitAt(1.0f);  // when the fall has
//   played through

#include "platform/animation/animation_clip.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

struct AnimatorParameter {
    enum class Type { Int, Float, Bool, Trigger };
    std::string name;
    Type type = Type::Int;
    float defaultValue = 0; // ints and bools are held as floats (exact for ints up to 2^24)
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual }; // If/IfNot: bools and triggers
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions; // all must hold
    float blendSeconds = 0.25f;                // scaled time of the cross-fade
    bool hasExitTime = false;                  // also wait for the source state's normalized time
    float exitTime = 1;
    bool canTransitionToSelf = false; // for transitions from any state

    AnimatorTransition& when(const std::string& parameter, AnimatorCondition::Mode mode,
                             float threshold = 0) {
        conditions.push_back({parameter, mode, threshold});
        return *this;
    }
    AnimatorTransition& exitAt(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // may be empty: holds the pose, no root motion
    bool loop = true;
    float speed = 1; // playback rate; root motion scales with it
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState; // checked before the current state's own
    std::string defaultState;                 // empty: the first state

    AnimatorParameter& addParameter(const std::string& name, AnimatorParameter::Type type, float value = 0) {
        parameters.push_back({name, type, value});
        return parameters.back();
    }
    AnimatorState& addState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                            bool loop = true) {
        states.push_back({name, std::move(clip), loop, 1, {}});
        return states.back();
    }
    // `from` empty: from any state. The source state must exist.
    AnimatorTransition& addTransition(const std::string& from, const std::string& to,
                                      float blendSeconds = 0.25f);
    int stateIndex(const std::string& name) const;     // -1 when unknown
    int parameterIndex(const std::string& name) const; // -1 when unknown
    int defaultStateIndex() const;                     // -1 without states
};

} // namespace qt
