#pragma once
// Keyframed clips for hierarchical segment models.
//
// A model is a scene object whose descendants are rigid segments (a dinosaur's
// body, neck, head, legs; a rifle's bolt and magazine), each with its own mesh.
// A clip moves segments by name: every track names one descendant object (the
// first match, depth first, below the animated object) and keys its local
// position, rotation and/or scale over the clip's time. Channels a clip does
// not key are left at the segment's rest pose (its local pose when the
// animation first met it). The animated object itself is never posed by tracks:
// the game and root motion move it.
//
// Root motion: `rootMotion` keys the root's displacement since the clip's
// start, in metres in the animated object's own frame (z forward). A walk that
// covers 1.4 m per 1 s cycle:
//
//   auto walk = std::make_shared<AnimationClip>();
//   walk->name = "Walk";
//   walk->length = 1.0f;
//   walk->track("LegFront").rotation.key(0, angleAxis(25, {1, 0, 0}))
//                                   .key(0.5f, angleAxis(-25, {1, 0, 0}))
//                                   .key(1, angleAxis(25, {1, 0, 0}));
//   walk->rootMotion.key(0, {0, 0, 0}).key(1, {0, 0, 1.4f});
//
// Keys are in seconds from 0 to `length`, ascending. Between keys values are
// interpolated (linear; rotations along the shortest arc); before the first and
// after the last key the nearest key holds. Whether a clip loops is decided by
// the state or player that plays it.

#include "platform/core/math.h"

#include <string>
#include <vector>

namespace qt {

template <class T> struct Curve {
    std::vector<float> times;
    std::vector<T> values;
    Curve& key(float time, const T& value) {
        times.push_back(time);
        values.push_back(value);
        return *this;
    }
    bool empty() const { return times.empty(); }
    T sample(float time) const; // the curve must not be empty
};

struct SegmentTrack {
    std::string segment; // name of a descendant object
    Curve<Vec3> position;
    Curve<Quat> rotation;
    Curve<Vec3> scale;
};

struct AnimationClip {
    std::string name;
    float length = 1; // seconds
    std::vector<SegmentTrack> tracks;
    Curve<Vec3> rootMotion;

    // The track of `segment`, added when missing.
    SegmentTrack& track(const std::string& segment);
    // Root displacement from clip time `from` to `to`, in the object's frame.
    // Looping clips count whole cycles: `to` may pass the end any number of
    // times.
    Vec3 rootDisplacement(float from, float to, bool loop) const;
};

} // namespace qt
