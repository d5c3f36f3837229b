/*
 * Samples keyed curves and derives from them how far a clip moves its root between two times. The
 * same sampling code serves positions, scales and rotations, as the overloads of interpolate pick
 * a linear blend or slerp by type. A curve needs at least one key, so rootDisplacement tests for
 * an empty one first.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace qt {
namespace {

Vec3 interpolate(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
Quat interpolate(const Quat& a, const Quat& b, float t) {
    return slerp(a, b, t);
}

} // namespace

template <class T> T Curve<T>::sample(float time) const {
    assert(!times.empty() && times.size() == values.size());
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    // Times at or outside the end keys have returned above, so i lies between 1 and size - 1 and
    // both neighbours exist.
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    const std::size_t i = std::size_t(next - times.begin());
    const float span = times[i] - times[i - 1];
    const float t = span > 0 ? (time - times[i - 1]) / span : 1.0f;
    return interpolate(values[i - 1], values[i], t);
}

template struct Curve<Vec3>;
template struct Curve<Quat>;

SegmentTrack& AnimationClip::track(const std::string& segment) {
    for (SegmentTrack& t : tracks)
        if (t.segment == segment) return t;
    // Adding a track can move the others, so a reference from an earlier call may no longer be
    // valid.
    tracks.push_back({segment, {}, {}, {}});
    return tracks.back();
}

Vec3 AnimationClip::rootDisplacement(float from, float to, bool loop) const {
    if (rootMotion.empty() || to == from) return {0, 0, 0};
    if (!loop || length <= 0) {
        const float end = std::max(length, 0.0f);
        return rootMotion.sample(std::clamp(to, 0.0f, end)) - rootMotion.sample(std::clamp(from, 0.0f, end));
    }
    const Vec3 cycle = rootMotion.sample(length) - rootMotion.sample(0);
    // With a 1 s cycle covering 1.4 m, 0.9 to 1.2 gives 0.28 - 1.26 + 1.4 * 1 = 0.42 m, the same
    // as 0.3 s of steady walking.
    const float fromCycles = std::floor(from / length), toCycles = std::floor(to / length);
    const float fromIn = from - fromCycles * length, toIn = to - toCycles * length;
    return rootMotion.sample(toIn) - rootMotion.sample(fromIn) + cycle * (toCycles - fromCycles);
}

} // namespace qt
