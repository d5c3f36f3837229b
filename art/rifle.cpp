/*
 * Models the rifle and the two hands as segments under one frame, then samples the clips that move
 * them. Meshes are built around their own segment's origin, while the barrel, scope and stock
 * share the frame's axes: +z to the muzzle, +y up. A clip is a function from progress p, 0 to 1,
 * to offsets and angles, mostly made of differences of eased steps. A cartridge case and a zoom
 * knob are separate meshes.
 */
#include "art/rifle.h"

#include "platform/core/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace qt::art {

namespace {

constexpr Vec4 kWood{0.40f, 0.25f, 0.14f, 1}, kDarkWood{0.30f, 0.18f, 0.10f, 1};
constexpr Vec4 kSteel{0.17f, 0.18f, 0.19f, 1}, kBlued{0.11f, 0.12f, 0.14f, 1}, kGlass{0.16f, 0.24f, 0.34f, 1};
constexpr Vec4 kGlove{0.20f, 0.19f, 0.17f, 1}, kSleeve{0.31f, 0.34f, 0.23f, 1};

// Smoothstep: clamped first, so values outside 0 to 1 hold at the ends, and the slope is zero at
// both ends, so movements start and stop softly.
float ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// 0 before `from`, 1 after `to`, eased between.
float span(float p, float from, float to) {
    return ease((p - from) / (to - from));
}

void stockAndReceiver(MeshBuilder& b) {
    b.box({0, -0.02f, -0.43f}, {0.021f, 0.068f, 0.012f}, kDarkWood); // butt pad
    b.tube({0, -0.025f, -0.42f}, {0, 0.005f, -0.07f}, {0.02f, 0.062f}, {0.019f, 0.032f}, 6, kWood);
    b.tube({0, 0.038f, -0.36f}, {0, 0.03f, -0.12f}, {0.016f, 0.012f}, {0.014f, 0.01f}, 5,
           kWood); // cheek rest
    b.tube({0, -0.005f, -0.06f}, {0, -0.095f, -0.1f}, {0.016f, 0.02f}, {0.015f, 0.018f}, 6,
           kDarkWood);                                                                          // grip
    b.tube({0, 0.0f, -0.06f}, {0, 0.004f, 0.46f}, {0.022f, 0.026f}, {0.018f, 0.02f}, 6, kWood); // fore-end
    b.box({0, 0.028f, 0.07f}, {0.019f, 0.02f, 0.13f}, kSteel);                                  // receiver
    b.box({0, -0.03f, -0.02f}, {0.004f, 0.018f, 0.03f}, kBlued); // trigger guard
}

void barrelAndScope(MeshBuilder& b) {
    b.tube({0, 0.03f, 0.18f}, {0, 0.03f, 0.8f}, Vec2(0.0115f), Vec2(0.009f), 6, kBlued);
    b.box({0, 0.03f, 0.805f}, {0.015f, 0.013f, 0.025f}, kSteel); // muzzle brake
    // The height of the scope's axis, shared by its tubes and glass; makeRifle repeats it in
    // out.eyepiece, so change both together.
    const float y = 0.098f;
    b.tube({0, y, -0.05f}, {0, y, 0.2f}, Vec2(0.018f), Vec2(0.018f), 8, kBlued);
    b.tube({0, y, 0.2f}, {0, y, 0.3f}, Vec2(0.019f), Vec2(0.029f), 8, kBlued);     // objective bell
    b.tube({0, y, -0.13f}, {0, y, -0.05f}, Vec2(0.025f), Vec2(0.019f), 8, kBlued); // eyepiece
    b.ellipsoid({0, y, 0.3f}, {0.026f, 0.026f, 0.004f}, 2, 8, kGlass);
    b.ellipsoid({0, y, -0.13f}, {0.022f, 0.022f, 0.003f}, 2, 8, kGlass);
    b.frustum({0, y + 0.015f, 0.08f}, 0.012f, 0.011f, 0.02f, 6, kSteel); // elevation turret
    b.tube({0.015f, y, 0.08f}, {0.035f, y, 0.08f}, Vec2(0.011f), Vec2(0.011f), 6, kSteel);
    for (float z : {-0.01f, 0.15f})
        b.box({0, 0.065f, z}, {0.012f, 0.018f, 0.012f}, kSteel); // rings
}

// The forearm belongs to the hand's segment, so it moves stiffly with the palm; there is no elbow
// joint.
void hand(MeshBuilder& b, Vec3 palm, Vec3 elbow, Vec3 size) {
    b.ellipsoid(palm, size, 3, 6, kGlove);
    b.tube(palm + Vec3(0, 0, -0.02f), elbow, Vec2(0.034f), Vec2(0.045f), 6, kSleeve);
}

} // namespace

RifleModel makeRifle() {
    RifleModel out;
    SegmentModel& m = out.model;
    // The frame comes first because the other segments name it as their parent; moving it carries
    // the whole rifle and both hands.
    const int rifle = m.add("Frame", -1, {0, 0, 0});
    const int bolt = m.add("Bolt", rifle, {0.02f, 0.038f, -0.005f});
    const int magazine = m.add("Magazine", rifle, {0, -0.004f, 0.1f});
    const int handL = m.add("HandL", rifle, {0, -0.03f, 0.34f});
    const int handR = m.add("HandR", rifle, {0.004f, -0.07f, -0.085f});
    {
        MeshBuilder b(m.segments[size_t(rifle)].mesh);
        stockAndReceiver(b);
        barrelAndScope(b);
    }
    {
        MeshBuilder b(m.segments[size_t(bolt)].mesh);
        // The handle starts at the segment's origin, so the roll in the Bolt clip swings it about
        // its root.
        b.tube({0, 0, 0}, {0.055f, -0.02f, -0.01f}, Vec2(0.005f), Vec2(0.005f), 5, kSteel);
        b.ellipsoid({0.06f, -0.022f, -0.012f}, Vec3(0.011f), 3, 6, kSteel);
    }
    MeshBuilder(m.segments[size_t(magazine)].mesh).box({0, -0.028f, 0}, {0.016f, 0.03f, 0.038f}, kBlued);
    {
        MeshBuilder b(m.segments[size_t(handL)].mesh);
        hand(b, {0, 0, 0}, {-0.12f, -0.22f, -0.18f}, {0.036f, 0.03f, 0.055f});
    }
    {
        MeshBuilder b(m.segments[size_t(handR)].mesh);
        hand(b, {0, 0, 0}, {0.15f, -0.2f, -0.3f}, {0.034f, 0.04f, 0.045f});
    }
    // These points are in the frame's coordinates. The muzzle is the front of the brake, 0.805 +
    // 0.025, and the eyepiece is the rear end of the scope's tube, so they must follow any change
    // to those parts.
    out.muzzle = {0, 0.03f, 0.83f};
    out.ejectionPort = {0.022f, 0.04f, 0.06f};
    out.eyepiece = {0, 0.098f, -0.13f};

    auto clip = [&](const char* name, float length, bool loop, int keys, auto pose) {
        m.clips.push_back(sampleClip(m, name, length, loop, 0, keys, pose));
    };
    // Breathing: the muzzle drifts a few millimetres.
    clip("Idle", 3.0f, true, 13, [&](float p, std::vector<SegmentPose>& pose) {
        // Whole sine waves make the pose at p = 1 equal the one at 0, so the loop has no jump. The
        // pitch runs half a radian ahead of the bob, so the two do not peak together.
        pose[size_t(rifle)].offset = {0, 0.003f * std::sin(6.2831853f * p), 0};
        pose[size_t(rifle)].euler = {0.3f * std::sin(6.2831853f * p + 0.5f), 0, 0};
    });
    // Recoil: kicked back and muzzle up, then settling.
    clip("Shoot", 0.35f, false, 11, [&](float p, std::vector<SegmentPose>& pose) {
        // The factor (1 - p) brings the kick to exactly zero at the end, where the exponential
        // alone would still leave about 0.027.
        const float kick = p < 0.1f ? p / 0.1f : std::exp(-(p - 0.1f) / 0.25f) * (1 - p);
        pose[size_t(rifle)].offset = {0, 0.01f * kick, -0.07f * kick};
        pose[size_t(rifle)].euler = {-7 * kick, 0, 1.5f * kick};
    });
    // Lift the handle, draw the bolt back (the case flies out), push it home, lock it down.
    clip("Bolt", 1.1f, false, 23, [&](float p, std::vector<SegmentPose>& pose) {
        // The ranges interlock: the handle is fully up at 0.2, when the draw begins, and turns
        // down only from 0.72, after the bolt is home at 0.68. Overlapping them would slide the
        // bolt while it is locked.
        const float lift = span(p, 0.05f, 0.2f) - span(p, 0.72f, 0.86f);
        const float draw = span(p, 0.2f, 0.38f) - span(p, 0.5f, 0.68f);
        const float tilt = span(p, 0.0f, 0.15f) - span(p, 0.82f, 1.0f);
        pose[size_t(rifle)].euler = {2 * tilt, -3 * tilt, 9 * tilt};
        pose[size_t(bolt)].euler = {0, 0, 70 * lift};
        pose[size_t(bolt)].offset = {0, 0, -0.1f * draw};
        // The right hand leaves the grip for the bolt handle and comes back.
        const float reach = span(p, 0.0f, 0.08f) - span(p, 0.86f, 0.98f);
        // At full reach the palm goes from its rest to about (0.064, 0.02, 0) in the frame, close
        // to the handle's knob. The 0.1 * draw matches the bolt's own travel, so the hand stays
        // with it, and multiplying by reach returns it to the grip.
        pose[size_t(handR)].offset = Vec3(0.06f, 0.09f + 0.03f * lift, 0.085f - 0.1f * draw) * reach;
        pose[size_t(handR)].euler = {0, 0, 40 * lift * reach};
    });
    // Tip the rifle, drop the magazine, seat a full one, come back up.
    clip("Reload", 2.4f, false, 25, [&](float p, std::vector<SegmentPose>& pose) {
        const float tilt = span(p, 0.0f, 0.2f) - span(p, 0.78f, 0.95f);
        const float out = span(p, 0.22f, 0.36f) - span(p, 0.52f, 0.7f);
        // A short pulse centred on 0.72, just after the magazine is home at 0.7; it falls to 1/e
        // at 0.03 to either side.
        const float knock = std::exp(-std::pow((p - 0.72f) / 0.03f, 2.0f));
        pose[size_t(rifle)].euler = {10 * tilt - 2 * knock, -6 * tilt, 22 * tilt};
        pose[size_t(rifle)].offset = {0, -0.03f * tilt, 0};
        // One segment plays both the old and the new magazine, held 28 cm down from 0.36 to 0.52
        // between the two moves.
        pose[size_t(magazine)].offset = {0, -0.28f * out, -0.04f * out};
        // The hand's rest z of 0.34 less 0.24 is 0.1, the magazine's own z, so the hand ends up
        // right under it.
        pose[size_t(handL)].offset = Vec3(0, -0.08f, -0.24f) * out;
    });
    return out;
}

MeshData cartridgeCase() {
    MeshData m;
    MeshBuilder b(m);
    const Vec4 brass{0.78f, 0.60f, 0.25f, 1};
    // The body, shoulder and neck take 1.4, 0.25 and 0.35 of h, which add up to 2h, the full
    // length. The case is therefore centred on the origin and spins about its middle; changing one
    // share means adjusting the others.
    const float h = kCaseLength / 2;
    b.frustum({0, -h, 0}, kCaseRadius, kCaseRadius, 1.4f * h, 6, brass);
    b.frustum({0, 0.4f * h, 0}, kCaseRadius, 0.6f * kCaseRadius, 0.25f * h, 6, brass);
    b.frustum({0, 0.65f * h, 0}, 0.6f * kCaseRadius, 0.6f * kCaseRadius, 0.35f * h, 6, shade(brass, 0.8f));
    return m;
}

MeshData zoomKnob() {
    MeshData m;
    MeshBuilder b(m);
    const Vec4 body{0.34f, 0.35f, 0.36f, 1}, rib{0.2f, 0.21f, 0.22f, 1}, mark{0.95f, 0.78f, 0.25f, 1};
    b.tube({0, 0, 0}, {0, 0, 0.3f}, {1, 1}, {1, 1}, 32, body);
    for (int i = 0; i < 24; ++i) {
        // Sine goes to x and cosine to y, so the first rib is at the top and the rest follow every
        // 15 degrees.
        const float a = 6.2831853f * float(i) / 24;
        b.box({std::sin(a) * 1.0f, std::cos(a) * 1.0f, 0.15f}, {0.06f, 0.06f, 0.14f}, rib);
    }
    b.tube({0, 0, -0.02f}, {0, 0, 0}, {0.82f, 0.82f}, {0.82f, 0.82f}, 32, rib);
    // Lies in front of the face, towards -z, and off centre towards +y, so it shows how far the
    // knob is turned.
    b.box({0, 0.62f, -0.04f}, {0.07f, 0.22f, 0.03f}, mark);
    return m;
}

} // namespace qt::art
