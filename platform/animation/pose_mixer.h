#pragma once
// Blends weighted clip samples into the local poses of one model's segments.

#include "platform/animation/animation_clip.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class Object;

class PoseMixer {
  public:
    PoseMixer() = default;
    PoseMixer(const PoseMixer&) {} // a copied model binds its own segments afresh
    PoseMixer& operator=(const PoseMixer&) = delete;

    void begin();
    // Samples `clip` at `time` seconds with `weight` (> 0) for the segments below
    // `model`.
    void add(const Object& model, const std::shared_ptr<const AnimationClip>& clip, float time, float weight);
    // Writes the blend of what was added since begin; segments a clip does not
    // key take their rest pose for that clip's share. Nothing added: nothing
    // moves.
    void apply();

  private:
    struct Segment {
        Handle<Object> object;
        Vec3 restPosition, restScale;
        Quat restRotation;
        Vec3 position, scale;
        Vec4 rotation; // quaternion sum, signs aligned with the rest rotation
        float positionWeight, rotationWeight, scaleWeight;
    };
    struct Binding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> segmentOfTrack; // -1: no such descendant
    };
    const Binding& bind(const Object& model, const std::shared_ptr<const AnimationClip>& clip);
    int segmentNamed(const Object& model, const std::string& name);

    std::vector<Segment> segments_;
    std::vector<Binding> bindings_;
    float totalWeight_ = 0;
};

} // namespace qt
