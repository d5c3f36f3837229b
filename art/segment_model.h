#pragma once
// A hierarchical segment model: rigid pieces (each its own mesh) hung from pivots, posed by
// keyframed clips. The dinosaurs and the rifle are built this way; the scenes turn segments
// into objects and clips into the animation system's clips.

#include "platform/core/mesh_data.h"

#include <functional>
#include <string>
#include <vector>

namespace qt::art {

struct Segment {
    std::string name;
    int parent = -1; // index of the parent segment; -1 hangs from the model's root
    Vec3 pivot{0};   // rest position relative to the parent's pivot
    MeshData mesh;   // in the segment's own space, pivot at the origin
};

struct SegmentKey {
    float time = 0;            // seconds from the clip's start
    Quat rotation{1, 0, 0, 0}; // local rotation
    Vec3 position{0};          // local position (the pivot plus any displacement)
};

struct SegmentTrack {
    int segment = 0;
    std::vector<SegmentKey> keys; // in time order
};

struct SegmentClip {
    std::string name;
    float length = 1; // seconds
    bool loop = true;
    float rootSpeed = 0;              // metres per second forward, the root motion this clip carries
    std::vector<SegmentTrack> tracks; // segments a clip does not move keep their rest pose
};

struct SegmentModel {
    std::vector<Segment> segments; // parents come before their children
    std::vector<SegmentClip> clips;

    int add(std::string name, int parent, Vec3 pivot);
    int find(const std::string& name) const; // -1 when missing
    const SegmentClip* clip(const std::string& name) const;
    int triangles() const;
};

// Displacement of one segment from its rest pose.
struct SegmentPose {
    Vec3 euler{0};  // degrees, composed as fromEuler
    Vec3 offset{0}; // metres, added to the pivot
};

// Writes every segment's pose at `phase` (0 at the start, 1 at the end of the clip).
using PoseFunction = std::function<void(float phase, std::vector<SegmentPose>& pose)>;

// Samples `keyCount` evenly spaced keys of `pose` into a clip; segments that never leave their
// rest pose get no track.
SegmentClip sampleClip(const SegmentModel& model, std::string name, float length, bool loop, float rootSpeed,
                       int keyCount, const PoseFunction& pose);

} // namespace qt::art
