/*
 * Blends weighted clip samples into one local pose per segment. A frame runs begin, then add for
 * each clip, then apply: begin zeroes the sums, add accumulates weighted samples together with the
 * weight behind them, and apply divides by the total and writes the objects. Tracks are matched to
 * descendants by name once per clip, and the indices into segments_ found then are reused on later
 * frames.
 */
#include "platform/animation/pose_mixer.h"

#include "platform/core/object.h"

namespace qt {
namespace {

// The first descendant with this name, depth first; the model itself is not a
// segment.
Object* findDescendant(const Object& node, const std::string& name) {
    for (Object* child : node.children()) {
        if (child->name == name) return child;
        if (Object* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

Vec4 asVec4(const Quat& q) {
    return {q.w, q.x, q.y, q.z};
}

} // namespace

int PoseMixer::segmentNamed(const Object& model, const std::string& name) {
    Object* found = findDescendant(model, name);
    if (!found) return -1;
    for (std::size_t i = 0; i < segments_.size(); ++i)
        if (segments_[i].object.get() == found) return int(i);
    // The rest pose is whatever the object holds when a clip first names it, which is before apply
    // has ever written to it through this segment.
    Segment s{};
    s.object = Handle<Object>(found);
    s.restPosition = found->localPosition();
    s.restRotation = found->localRotation();
    s.restScale = found->localScale();
    segments_.push_back(s);
    return int(segments_.size() - 1);
}

// The reference points into bindings_, so it holds only until the next bind of a new clip.
const PoseMixer::Binding& PoseMixer::bind(const Object& model,
                                          const std::shared_ptr<const AnimationClip>& clip) {
    for (const Binding& b : bindings_)
        if (b.clip == clip) return b;
    Binding b{clip, {}};
    for (const SegmentTrack& t : clip->tracks)
        b.segmentOfTrack.push_back(segmentNamed(model, t.segment));
    bindings_.push_back(std::move(b));
    return bindings_.back();
}

void PoseMixer::begin() {
    totalWeight_ = 0;
    for (Segment& s : segments_) {
        s.position = s.scale = Vec3(0);
        s.rotation = Vec4(0);
        s.positionWeight = s.rotationWeight = s.scaleWeight = 0;
    }
}

void PoseMixer::add(const Object& model, const std::shared_ptr<const AnimationClip>& clip, float time,
                    float weight) {
    if (!clip || weight <= 0) return;
    const Binding& binding = bind(model, clip);
    totalWeight_ += weight;
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        if (binding.segmentOfTrack[i] < 0) continue;
        const SegmentTrack& track = clip->tracks[i];
        Segment& s = segments_[std::size_t(binding.segmentOfTrack[i])];
        if (!track.position.empty()) {
            s.position += track.position.sample(time) * weight;
            s.positionWeight += weight;
        }
        if (!track.rotation.empty()) {
            Quat q = track.rotation.sample(time);
            // q and -q are the same rotation, but summed with opposite signs they would cancel
            // out, so each sample is flipped to the rest rotation's side.
            if (glm::dot(q, s.restRotation) < 0) q = -q;
            s.rotation += asVec4(q) * weight;
            s.rotationWeight += weight;
        }
        if (!track.scale.empty()) {
            s.scale += track.scale.sample(time) * weight;
            s.scaleWeight += weight;
        }
    }
}

void PoseMixer::apply() {
    if (totalWeight_ <= 0) return;
    for (Segment& s : segments_) {
        Object* o = s.object.get();
        if (!o) continue;
        const float rest = totalWeight_;
        // The unkeyed share of the weight goes to the rest value. With a total of 2, a clip of
        // weight 0.5 keying 8 and a rest of 4, this gives (4 + 4 * 1.5) / 2 = 5.
        o->setLocalPosition((s.position + s.restPosition * (rest - s.positionWeight)) / rest);
        o->setLocalScale((s.scale + s.restScale * (rest - s.scaleWeight)) / rest);
        const Vec4 r = s.rotation + asVec4(s.restRotation) * (rest - s.rotationWeight);
        // No division by the total here, since normalizing removes the scale. asVec4 stores w
        // first, so r.x is the w that the constructor takes first.
        o->setLocalRotation(glm::normalize(Quat(r.x, r.y, r.z, r.w)));
    }
}

} // namespace qt
