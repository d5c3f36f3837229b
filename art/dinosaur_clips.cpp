// The dinosaurs' clips, as pose functions sampled into keys. Angles in degrees; a positive
// pitch (x) swings a hanging limb backward and lowers a head or jaw.
#include "art/dinosaur_rig.h"

#include <algorithm>
#include <cmath>

namespace qt::art {

namespace {

constexpr float kTau = 6.2831853f;

// Angles are in degrees. addDinosaurClips fills this by position, so reordering the fields
// silently changes both gaits.
struct Gait {
    float swing;    // leg swing either way
    float kneeFlex; // extra knee bend while a foot is carried forward
    float bob;      // metres the hips rise and fall per step
    float roll;     // side-to-side roll of the hips
    float lean;     // forward lean of the whole body
    float tailSway, headBob;
};

// Bell curve over the clip's 0..1 time: 1 at the centre, 0.37 one width away and 0.018 at two.
float pulse(float p, float centre, float width) {
    const float d = (p - centre) / width;
    return std::exp(-d * d);
}

// Phase counts strides, not radians. While the cosine is negative, lift is 0: the shin keeps its
// rest angle and the thigh alone sweeps the planted foot backward.
void legsPose(const DinoRig& rig, float phase, float swing, float flex, std::vector<SegmentPose>& pose) {
    for (const DinoLeg& leg : rig.legs) {
        const float s = std::sin(kTau * (phase + leg.phase)), c = std::cos(kTau * (phase + leg.phase));
        // Mid-swing at c = 1: the foot is carried forward, off the ground.
        const float lift = std::max(0.0f, c);
        // The thigh comes forward as the knee folds. With flex 22 at mid-swing, upper is -6.6 and
        // lower 22; the foot takes back 60% of their sum of 15.4 and adds 10, ending at 0.8,
        // nearly level.
        const float upper = -swing * s - 0.3f * flex * lift, lower = flex * lift;
        pose[size_t(leg.upper)].euler.x = upper;
        pose[size_t(leg.lower)].euler.x = lower;
        if (leg.foot >= 0) pose[size_t(leg.foot)].euler.x = -(upper + lower) * 0.6f + 10 * lift;
    }
}

void gaitPose(const DinoRig& rig, const Gait& g, float p, std::vector<SegmentPose>& pose) {
    legsPose(rig, p, g.swing, g.kneeFlex, pose);
    // A stride holds two steps, so the bob runs at twice the rate of the sway. Whole multiples of
    // the cycle make the pose at p = 1 match the one at p = 0, which a looping clip needs.
    const float step = std::cos(2 * kTau * p), sway = std::sin(kTau * p);
    SegmentPose& pelvis = pose[size_t(rig.pelvis)];
    pelvis.offset.y = g.bob * step;
    pelvis.euler = {g.lean, 0.5f * g.roll * sway, g.roll * sway};
    // Children inherit the pelvis angles, so torso and neck undo the lean in stages: at lean 10
    // the neck ends at 10 - 3 - 6 = 1 degree. The chest keeps half the roll.
    pose[size_t(rig.torso)].euler = {-0.3f * g.lean, 0, -0.5f * g.roll * sway};
    pose[size_t(rig.neck)].euler.x = -0.6f * g.lean + g.headBob * step;
    pose[size_t(rig.head)].euler.x = -0.5f * g.headBob * step;
    pose[size_t(rig.jaw)].euler.x = 4;
    // Each joint lags the one before it by 0.12 of a stride, so the sway travels toward the tip.
    for (size_t i = 0; i < rig.tail.size(); ++i)
        pose[size_t(rig.tail[i])].euler = {-0.25f * g.lean,
                                           g.tailSway * std::sin(kTau * (p - 0.12f * float(i + 1))), 0};
    for (int i = 0; i < 2; ++i)
        if (rig.arms[size_t(i)] >= 0)
            pose[size_t(rig.arms[size_t(i)])].euler.x = 12 * std::sin(kTau * p + float(i) * 3.14f);
}

void standPose(const DinoRig& rig, float p, std::vector<SegmentPose>& pose) {
    pose[size_t(rig.pelvis)].offset.y = 0.01f * rig.hipHeight * std::sin(2 * kTau * p);
    pose[size_t(rig.torso)].euler.x = 0.8f * std::sin(2 * kTau * p);
    pose[size_t(rig.neck)].euler = {4 * std::sin(2 * kTau * p + 1), 18 * std::sin(kTau * p), 0};
    pose[size_t(rig.head)].euler = {-3 + 3 * std::sin(3 * kTau * p), 8 * std::sin(kTau * p + 0.6f), 0};
    pose[size_t(rig.jaw)].euler.x = 2 + 3 * std::max(0.0f, std::sin(2 * kTau * p));
    for (size_t i = 0; i < rig.tail.size(); ++i)
        pose[size_t(rig.tail[i])].euler.y = 8 * std::sin(kTau * (p - 0.1f * float(i)));
}

// Rear back with the jaw open, then strike forward and snap it shut.
void attackPose(const DinoRig& rig, float p, std::vector<SegmentPose>& pose) {
    // In the 1.1 s clip the windup peaks at 0.28 s, the gape at 0.40 s and the strike at 0.50 s.
    // They have nearly faded at both ends, so the loop closes with a neck jump of about 0.3
    // degrees.
    const float windup = pulse(p, 0.25f, 0.12f), strike = pulse(p, 0.45f, 0.08f);
    pose[size_t(rig.pelvis)].euler.x = 5 * strike;
    pose[size_t(rig.pelvis)].offset.y = -0.04f * rig.hipHeight * strike;
    pose[size_t(rig.torso)].euler.x = 8 * strike - 4 * windup;
    pose[size_t(rig.neck)].euler.x = -25 * windup + 30 * strike;
    pose[size_t(rig.head)].euler.x = -10 * windup + 15 * strike;
    pose[size_t(rig.jaw)].euler.x = 40 * pulse(p, 0.36f, 0.1f);
    for (size_t i = 0; i < rig.tail.size(); ++i)
        pose[size_t(rig.tail[i])].euler.y = 10 * std::sin(kTau * (p - 0.1f * float(i)));
    for (int i : rig.arms)
        if (i >= 0) pose[size_t(i)].euler.x = -20 * strike;
    // legs[0] is the left hind leg, the first that build adds.
    if (!rig.legs.empty()) pose[size_t(rig.legs[0].upper)].euler.x = -8 * strike;
}

// A flinch while the legs keep walking.
void hitPose(const DinoRig& rig, float p, std::vector<SegmentPose>& pose) {
    // Turns clip time into strides, so the legs keep the walk's cadence; rig.walkCycle must be set
    // and non-zero.
    legsPose(rig, p * dino_anim::kHitReactionSeconds / rig.walkCycle, rig.walkSwing * 0.7f, 10, pose);
    const float f = std::sin(3.14159265f * p);
    pose[size_t(rig.pelvis)].euler.z = 8 * f;
    pose[size_t(rig.pelvis)].offset.y = -0.05f * rig.hipHeight * f;
    pose[size_t(rig.torso)].euler.x = -6 * f;
    pose[size_t(rig.neck)].euler.x = -22 * f;
    pose[size_t(rig.head)].euler.x = -12 * f;
    pose[size_t(rig.jaw)].euler.x = 35 * f;
    for (size_t i = 0; i < rig.tail.size(); ++i)
        pose[size_t(rig.tail[i])].euler.y = 15 * std::sin(kTau * p);
}

// Topples onto its left (side +1) or right (-1) side, legs buckling first, with a small bounce.
void fallPose(const DinoRig& rig, float side, float t, std::vector<SegmentPose>& pose) {
    // Gathers speed up to 1 at t = 0.75, dips to 0.94 at 0.875 (79 of the 84 degrees of roll) and
    // settles back on 1.
    const float e =
        t < 0.75f ? (t / 0.75f) * (t / 0.75f) : 1 - 0.06f * std::sin((t - 0.75f) / 0.25f * 3.14159265f);
    // The legs have fully folded at t = 0.4, when e is 0.28 and the body has rolled only about 24
    // degrees.
    const float buckle = std::clamp(t / 0.4f, 0.0f, 1.0f);
    SegmentPose& pelvis = pose[size_t(rig.pelvis)];
    pelvis.euler = {(side < 0 ? 8.0f : -4.0f) * e, 0, side * 84 * e};
    pelvis.offset.y = -(rig.hipHeight - rig.lyingHeight) * e;
    for (const DinoLeg& leg : rig.legs) {
        pose[size_t(leg.upper)].euler.x = (leg.front ? 25.0f : -20.0f) * buckle;
        pose[size_t(leg.lower)].euler.x = 35 * buckle;
    }
    // Rolled on its side the body's -x points at the ground: yaw the neck and tail toward it.
    pose[size_t(rig.neck)].euler.y = -side * 18 * e;
    pose[size_t(rig.head)].euler.y = -side * 10 * e;
    pose[size_t(rig.jaw)].euler.x = 25 * e;
    for (int tail : rig.tail)
        pose[size_t(tail)].euler.y = -side * 6 * e;
}

} // namespace

// Call this once the segments exist and the rig is complete: the poses index by pelvis, torso,
// neck, head and jaw unchecked, and a -1 cast to size_t lies far out of range. The lambdas hold
// references to locals, so they must not outlive this call.
void addDinosaurClips(SegmentModel& m, const DinoRig& rig, float walkSpeed, float runSpeed) {
    const float hip = rig.hipHeight;
    const Gait walk{rig.walkSwing, 22, 0.02f * hip, 3, 0, 6, 3};
    const Gait run{rig.runSwing, 45, 0.05f * hip, 4, 10, 4, 6};
    m.clips.push_back(
        sampleClip(m, "Walk", rig.walkCycle, true, walkSpeed, 17,
                   [&](float p, std::vector<SegmentPose>& pose) { gaitPose(rig, walk, p, pose); }));
    m.clips.push_back(
        sampleClip(m, "Run", rig.runCycle, true, runSpeed, 13,
                   [&](float p, std::vector<SegmentPose>& pose) { gaitPose(rig, run, p, pose); }));
    m.clips.push_back(sampleClip(m, "Stand", 4.0f, true, 0, 17,
                                 [&](float p, std::vector<SegmentPose>& pose) { standPose(rig, p, pose); }));
    m.clips.push_back(sampleClip(m, "Attack", 1.1f, true, 0, 17,
                                 [&](float p, std::vector<SegmentPose>& pose) { attackPose(rig, p, pose); }));
    m.clips.push_back(sampleClip(m, "Hit", dino_anim::kHitReactionSeconds, false, walkSpeed * 0.6f, 9,
                                 [&](float p, std::vector<SegmentPose>& pose) { hitPose(rig, p, pose); }));
    m.clips.push_back(
        sampleClip(m, "FallLeft", 1.5f, false, 0, 13,
                   [&](float p, std::vector<SegmentPose>& pose) { fallPose(rig, 1, p, pose); }));
    m.clips.push_back(
        sampleClip(m, "FallRight", 1.5f, false, 0, 13,
                   [&](float p, std::vector<SegmentPose>& pose) { fallPose(rig, -1, p, pose); }));
}

} // namespace qt::art
