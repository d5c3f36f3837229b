/*
 * Builds a segment model, looks up its parts by name and bakes a pose function into keyframe
 * tracks. An index into the segment list identifies a piece in parent links, pose arrays and
 * tracks alike. A model therefore needs its full segment list before sampleClip runs.
 */
#include "art/segment_model.h"

#include "platform/core/mesh_builder.h"

#include <cassert>
#include <cmath>

namespace qt::art {

int SegmentModel::add(std::string name, int parent, Vec3 pivot) {
    assert(parent < int(segments.size()));
    segments.push_back({std::move(name), parent, pivot, {}});
    return int(segments.size()) - 1;
}

int SegmentModel::find(const std::string& name) const {
    for (size_t i = 0; i < segments.size(); ++i)
        if (segments[i].name == name) return int(i);
    return -1;
}

const SegmentClip* SegmentModel::clip(const std::string& name) const {
    for (const SegmentClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

int SegmentModel::triangles() const {
    int n = 0;
    for (const Segment& s : segments)
        n += triangleCount(s.mesh);
    return n;
}

SegmentClip sampleClip(const SegmentModel& model, std::string name, float length, bool loop, float rootSpeed,
                       int keyCount, const PoseFunction& pose) {
    assert(keyCount >= 2);
    SegmentClip clip{std::move(name), length, loop, rootSpeed, {}};
    const size_t n = model.segments.size();
    std::vector<SegmentTrack> tracks(n);
    std::vector<bool> moves(n, false);
    std::vector<SegmentPose> frame(n);
    for (int k = 0; k < keyCount; ++k) {
        // Both ends are sampled: five keys fall at phases 0, 0.25, 0.5, 0.75 and 1. Fewer than two
        // keys would make the divisor zero or negative.
        const float phase = float(k) / float(keyCount - 1);
        // Resets to rest, so a pose function may write just the segments it moves.
        frame.assign(n, SegmentPose{});
        pose(phase, frame);
        for (size_t s = 0; s < n; ++s) {
            tracks[s].segment = int(s);
            tracks[s].keys.push_back(
                {phase * length, fromEuler(frame[s].euler), model.segments[s].pivot + frame[s].offset});
            // One key away from rest keeps the whole track, including its resting keys.
            if (glm::length(frame[s].euler) > 1e-3f || glm::length(frame[s].offset) > 1e-4f) moves[s] = true;
        }
    }
    for (size_t s = 0; s < n; ++s)
        if (moves[s]) clip.tracks.push_back(std::move(tracks[s]));
    return clip;
}

} // namespace qt::art
