/*
 * Builds the dinosaur models from tables of proportions, along with a shadow disc, a warning sign
 * and the lookup from animation state to clip name. A kind selects a BodyPlan, and build turns it
 * into a tree of segments whose meshes are modelled around their own pivots, noting the segment
 * indices in a DinoRig. Hip height and stride times come first, because pivots and clips depend on
 * them. Skin is modelled in a marker colour and painted once all the geometry exists; then the
 * clips are sampled against the finished rig. Last, build derives the hit volumes and overall
 * height from the same proportions.
 */
#include "art/dinosaurs.h"

#include "art/dinosaur_rig.h"
#include "platform/core/mesh_builder.h"

#include <cmath>

namespace qt::art {

namespace {

// Faces built in this colour are painted afterwards from where they sit on the body:
// belly below, back and stripes above.
constexpr Vec4 kSkin{1, 0, 1, 1};

enum class HeadStyle { Horned, Jawed, Crested };

// The skin colours are Vec3 because paintSkin blends and jitters them; the Vec4 ones go straight
// into the mesh. paintSkin divides by stripeEvery, so it must not be zero.
struct Palette {
    Vec3 back, belly, stripe;
    float stripeEvery; // metres between stripes along the body
    Vec4 accent, horn, eye;
};

// One table describes both body types. The front leg fields are read only for quadrupeds and
// armLength only for bipeds, so the other type leaves them at 0. build divides by both speeds, so
// neither may be 0.
struct BodyPlan {
    Palette palette;
    HeadStyle head;
    bool quadruped;
    // Hind legs: lengths in metres, rest angles from the vertical in degrees (+ forward).
    float thigh, shin, foot, legRadius, hipWidth;
    // Each angle is measured from the vertical, not from the bone above, since segments have no
    // rest rotation: changing the thigh's angle moves the shin without tilting it.
    float thighAngle, shinAngle, footAngle;
    // Front legs of a quadruped.
    float frontUpper, frontLower, frontRadius;
    Vec3 pelvisRadii;
    float torsoLength;
    Vec3 torsoRadii;
    float torsoRise; // bipeds: how far the chest sits above the hips; quadrupeds derive it
    // Here the rise is an angle in degrees above the horizontal, unlike torsoRise, which is in
    // metres.
    float neckLength, neckRadius, neckRise;
    float headLength, headWidth, headHeight;
    int tailSegments;
    // The drop is the total in metres, shared evenly between the segments; a negative value lifts
    // the tail.
    float tailLength, tailRadius, tailDrop;
    float armLength;
    float walkSpeed, runSpeed, walkSwing, runSwing;
};

// Gives the vector from a joint to the next one down. A 0.85 m thigh at 8 degrees yields {0,
// -0.842, 0.118}: down and a little forward.
Vec3 limb(float length, float angleDegrees) {
    const float a = angleDegrees * kDeg2Rad;
    return {0, -length * std::cos(a), length * std::sin(a)};
}

// Emits both windings, so a sheet without thickness shows from either side under back-face
// culling, with a normal facing each way.
void twoSided(MeshBuilder& b, Vec3 p0, Vec3 p1, Vec3 p2, Vec4 c) {
    b.triangle(p0, p1, p2, c);
    b.triangle(p0, p2, p1, c);
}

// A ball at a segment's pivot, as wide as the pieces meeting there: when the joint bends, the
// ball fills the wedge that would open between the two rigid pieces.
void jointCap(MeshBuilder& b, Vec3 at, float radius) {
    b.ellipsoid(at, Vec3(radius), 3, 6, kSkin);
}

void eyes(MeshBuilder& b, const BodyPlan& p, float y, float z) {
    for (float s : {-1.0f, 1.0f})
        b.box({s * 0.46f * p.headWidth, y, z},
              {0.06f * p.headWidth, 0.08f * p.headHeight, 0.07f * p.headLength}, p.palette.eye);
}

// Five pairs of teeth between z0 and z1. The sign of down sets their direction: negative hangs
// from the skull, positive stands up from the jaw. The row narrows with the snout: at z = 0.9 L, x
// is 0.685 of halfWidth.
void teeth(MeshBuilder& b, const BodyPlan& p, float y, float down, float z0, float z1, float halfWidth) {
    const float L = p.headLength;
    for (int i = 0; i < 5; ++i) {
        const float z = z0 + (z1 - z0) * float(i) / 4.0f;
        const float x = halfWidth * (1 - 0.35f * (z / L));
        for (float s : {-1.0f, 1.0f})
            twoSided(b, {s * x, y, z}, {s * x, y, z + 0.08f * L}, {s * x, y + down, z + 0.04f * L},
                     p.palette.horn);
    }
}

// Sizes are fractions of the head's length, width and height, with the origin at the neck joint,
// so a plan can rescale the head without breaking it up. The jaw is modelled around its own hinge.
void hornedHead(MeshBuilder& skull, MeshBuilder& jaw, const BodyPlan& p) {
    const float L = p.headLength, W = p.headWidth, H = p.headHeight;
    const Vec4 beak{0.28f, 0.26f, 0.22f, 1};
    skull.tube({0, 0.1f * H, -0.1f * L}, {0, -0.3f * H, 0.95f * L}, {W / 2, H / 2}, {0.18f * W, 0.2f * H}, 6,
               kSkin);
    skull.tube({0, -0.3f * H, 0.88f * L}, {0, -0.55f * H, 1.1f * L}, {0.18f * W, 0.2f * H}, {0.02f, 0.02f}, 5,
               beak);
    skull.tube({0, 0.05f * H, 0.7f * L}, {0, 0.5f * H, 0.88f * L}, Vec2(0.09f * W), Vec2(0.0f), 5,
               p.palette.horn);
    // The brow horns end at 1.25 L, ahead of the beak's tip at 1.1 L.
    for (float s : {-1.0f, 1.0f})
        skull.tube({s * 0.26f * W, 0.38f * H, 0.35f * L}, {s * 0.42f * W, 0.95f * H, 1.25f * L},
                   Vec2(0.09f * W), Vec2(0.0f), 5, p.palette.horn);
    eyes(skull, p, 0.15f * H, 0.42f * L);
    // The frill: a fan rising behind the skull, with a darker rim of short spikes.
    const Vec3 c{0, 0.3f * H, 0.0f};
    const float R = 1.2f * W;
    const int steps = 9;
    // Nine wedges need ten rim points, i = 0..9, spread over 200 degrees. The fan leans back most
    // at the top, where z is -0.55 r, against -0.15 r straight out to the side.
    auto rim = [&](int i, float r) {
        const float a = (-100.0f + 200.0f * float(i) / float(steps)) * kDeg2Rad;
        return c + Vec3(std::sin(a) * r, std::cos(a) * r * 0.9f, -std::cos(a) * 0.4f * r - 0.15f * r);
    };
    for (int i = 0; i < steps; ++i) {
        twoSided(skull, c, rim(i, R), rim(i + 1, R),
                 i % 2 ? p.palette.accent : shade(p.palette.accent, 0.9f));
        // The spike's tip lies beyond the middle of the rim edge, 22% farther from the fan's
        // centre.
        const Vec3 mid = (rim(i, R) + rim(i + 1, R)) * 0.5f;
        twoSided(skull, rim(i, R), mid + (mid - c) * 0.22f, rim(i + 1, R), shade(p.palette.accent, 0.55f));
    }
    jaw.tube({0, 0, 0}, {0, -0.1f * H, 0.8f * L}, {0.35f * W, 0.15f * H}, {0.12f * W, 0.08f * H}, 5, kSkin);
}

// Serves both the Jawed and the Crested style. Without a crest the brow ridges take the accent
// colour; with one they stay skin and the blades carry the accent.
void jawedHead(MeshBuilder& skull, MeshBuilder& jaw, const BodyPlan& p, bool crest) {
    const float L = p.headLength, W = p.headWidth, H = p.headHeight;
    skull.tube({0, 0.05f * H, -0.2f * L}, {0, -0.1f * H, L}, {W / 2, H / 2}, {0.28f * W, 0.25f * H}, 6,
               kSkin);
    for (float s : {-1.0f, 1.0f})
        skull.box({s * 0.3f * W, 0.4f * H, 0.3f * L}, {0.12f * W, 0.08f * H, 0.16f * L},
                  crest ? kSkin : p.palette.accent);
    eyes(skull, p, 0.2f * H, 0.3f * L);
    teeth(skull, p, -0.28f * H, -0.14f * H, 0.35f * L, 0.9f * L, 0.3f * W);
    if (crest)
        for (int i = 0; i < 3; ++i) {
            // The blades start at 0.05, 0.25 and 0.45 L and are 0.3 L long, so neighbours overlap
            // by 0.1 L and read as one crest, falling from 1.1 H to 0.8 H toward the snout.
            const float z = 0.05f * L + 0.2f * L * float(i);
            twoSided(skull, {0, 0.42f * H, z}, {0, 0.42f * H, z + 0.3f * L},
                     {0, (1.1f - 0.15f * float(i)) * H, z - 0.05f * L}, p.palette.accent);
        }
    jaw.tube({0, 0, -0.1f * L}, {0, -0.05f * H, 0.92f * L}, {0.42f * W, 0.16f * H}, {0.22f * W, 0.1f * H}, 6,
             kSkin);
    // This row is narrower than the upper one (0.26 W against 0.3 W), so the lower teeth close
    // inside the upper ones.
    teeth(jaw, p, 0.06f * H, 0.12f * H, 0.4f * L, 0.85f * L, 0.26f * W);
}

// Colours every skin face from its rest position on the body: the model reads as one animal
// with a pale belly and dark stripes across the back.
void paintSkin(SegmentModel& m, const Palette& pal) {
    // Rest position of each pivot in model space. One forward pass is enough only because a parent
    // always stands before its children in m.segments; build adds them in that order.
    std::vector<Vec3> offset(m.segments.size());
    for (size_t s = 0; s < m.segments.size(); ++s) {
        const Segment& seg = m.segments[s];
        offset[s] = seg.pivot + (seg.parent >= 0 ? offset[size_t(seg.parent)] : Vec3(0));
    }
    std::uint32_t face = 0;
    for (size_t s = 0; s < m.segments.size(); ++s) {
        MeshData& mesh = m.segments[s].mesh;
        // Vertices come in threes, one triple to a face. The face counter also advances over faces
        // that are not skin and runs on across segments, so adding geometry early in the model
        // shifts the jitter of what follows.
        for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3, ++face) {
            // An exact comparison: skin must be built with kSkin itself, as a shaded copy would
            // not match and would keep the marker colour.
            if (mesh.vertices[i].color != kSkin) continue;
            const Vec3 n = mesh.vertices[i].normal;
            const Vec3 c = offset[s] + (mesh.vertices[i].position + mesh.vertices[i + 1].position +
                                        mesh.vertices[i + 2].position) /
                                           3.0f;
            Vec3 col = pal.back;
            // One sine period per stripeEvery metres along z, with the height term slanting the
            // bands. The 0.45 threshold makes about 35% of each period dark.
            const float stripe = std::sin(c.z * 6.2831853f / pal.stripeEvery + c.y * 0.7f);
            if (stripe > 0.45f && n.y > -0.2f) col = pal.stripe;
            // The belly test comes after the stripes and overrides them on faces turned down.
            // Faces near vertical mix half belly into whatever they have, which softens the edge
            // and fades the stripes as they run down the flank.
            if (n.y < -0.3f)
                col = pal.belly;
            else if (n.y < 0.05f)
                col = (col + pal.belly) * 0.5f;
            // Multiplicative hash that relies on 32-bit wraparound; the shift keeps the top 10
            // bits, 0..1023. Face 1 gives 632 and so a brightness of 1.012, within the range
            // 0.95..1.05. The same model gets the same pattern on each build.
            const std::uint32_t h = (face * 2654435761u) >> 22;
            const float jitter = 0.95f + 0.1f * float(h & 1023u) / 1023.0f;
            for (size_t k = 0; k < 3; ++k)
                mesh.vertices[i + k].color = Vec4(col * jitter, 1);
        }
    }
}

DinoModel build(const BodyPlan& p) {
    DinoModel out;
    SegmentModel& m = out.model;
    DinoRig rig;
    const Vec3 knee = limb(p.thigh, p.thighAngle), ankle = limb(p.shin, p.shinAngle),
               toe = limb(p.foot, p.footAngle);
    const float hipDrop = 0.2f * p.pelvisRadii.y;
    // A biped's foot ends in a rounded tube that would dip below the ground by part of its radius.
    const float footClearance = p.quadruped ? 0.0f : 0.2f * p.legRadius;
    // Stacks the rest-pose leg so that the soles meet y = 0. For the runner: 0.453 + 0.383 + 0.301
    // of leg, 0.064 of hip drop and 0.022 of clearance give 1.223 m.
    rig.hipHeight = -(knee.y + ankle.y + toe.y) + hipDrop + footClearance;
    // Lying on its side, the body rests on its half-width, so the wider of torso and pelvis
    // decides; 5% is left to sink into the ground.
    rig.lyingHeight = std::max(p.torsoRadii.x, p.pelvisRadii.x) * 0.95f;
    rig.walkSwing = p.walkSwing;
    rig.runSwing = p.runSwing;
    // Without sliding feet, one stride moves the body four times the leg's reach.
    const float legReach = rig.hipHeight;
    // Each of the two stances in a stride covers twice leg times sin(swing). The runner's walk
    // moves 4 * 1.223 * sin(28) = 2.30 m, which at 3 m/s takes 0.77 s. Changing swing, speed or
    // leg length therefore retimes the clip.
    rig.walkCycle = 4 * legReach * std::sin(p.walkSwing * kDeg2Rad) / p.walkSpeed;
    rig.runCycle = 4 * legReach * std::sin(p.runSwing * kDeg2Rad) / p.runSpeed;

    // 1. Pelvis and torso.
    rig.pelvis = m.add("Pelvis", -1, {0, rig.hipHeight, 0});
    MeshBuilder(m.segments[size_t(rig.pelvis)].mesh).ellipsoid({0, 0, 0}, p.pelvisRadii, 4, 8, kSkin);
    const Vec3 torsoPivot{0, 0.1f * p.pelvisRadii.y, 0.3f * p.pelvisRadii.z};
    float rise = p.torsoRise;
    Vec3 shoulder{0};
    if (p.quadruped) {
        // The height at which the front legs, at their rest angles, just reach the ground.
        const float shoulderHeight = -(limb(p.frontUpper, -8).y + limb(p.frontLower, 6).y);
        const float shoulderZ = torsoPivot.z + 0.8f * p.torsoLength;
        // Tilts the torso so that its axis, 0.8 of the way along, passes 0.3 of a torso radius
        // above the shoulders. The herbivore gets (1.439 + 0.3 - 2.116) / 0.8 = -0.47 m: its chest
        // sits lower than its hips.
        rise = (shoulderHeight + 0.3f * p.torsoRadii.y - (rig.hipHeight + torsoPivot.y)) / 0.8f;
        // Converted from model space into the torso's own space, where the front legs are
        // attached.
        shoulder = Vec3(0, shoulderHeight, shoulderZ) - (Vec3(0, rig.hipHeight, 0) + torsoPivot);
    }
    rig.torso = m.add("Torso", rig.pelvis, torsoPivot);
    {
        MeshBuilder b(m.segments[size_t(rig.torso)].mesh);
        // Negated because a positive pitch lowers the front, while a positive rise must lift it.
        const float pitch = -std::atan2(rise, p.torsoLength) * kRad2Deg;
        b.setTransform(composeTransform({0, rise / 2, p.torsoLength / 2}, {pitch, 0, 0}));
        b.ellipsoid({0, 0, 0}, p.torsoRadii, 5, 9, kSkin);
    }
    const Vec3 chest{0, rise, p.torsoLength};

    // 2. Neck, head and jaw.
    rig.neck = m.add("Neck", rig.torso, chest * 0.9f + Vec3(0, 0.3f * p.torsoRadii.y, 0));
    const Vec3 neckEnd =
        Vec3(0, std::sin(p.neckRise * kDeg2Rad), std::cos(p.neckRise * kDeg2Rad)) * p.neckLength;
    {
        MeshBuilder neck(m.segments[size_t(rig.neck)].mesh);
        // The tube starts behind the pivot, inside the torso, which hides its open end as the neck
        // bends.
        neck.tube({0, 0, -0.3f * p.neckRadius}, neckEnd, {p.neckRadius, p.neckRadius * 1.15f},
                  Vec2(p.neckRadius * 0.75f), 7, kSkin);
        jointCap(neck, neckEnd, 0.8f * p.neckRadius);
    }
    rig.head = m.add("Head", rig.neck, neckEnd);
    rig.jaw = m.add("Jaw", rig.head, {0, -0.28f * p.headHeight, 0});
    {
        // The builders write into meshes inside m.segments, which m.add grows, so both segments
        // are added before either builder is made.
        MeshBuilder skull(m.segments[size_t(rig.head)].mesh), jaw(m.segments[size_t(rig.jaw)].mesh);
        if (p.head == HeadStyle::Horned)
            hornedHead(skull, jaw, p);
        else
            jawedHead(skull, jaw, p, p.head == HeadStyle::Crested);
    }

    // 3. Tail, a tapering chain hanging back from the pelvis.
    Vec3 pivot{0, 0.15f * p.pelvisRadii.y, -0.7f * p.pelvisRadii.z};
    int parent = rig.pelvis;
    // Each segment ends where the next one pivots, with the same radius. The predator's 0.6 m tail
    // base tapers through 0.43 and 0.26 to 0.09 m.
    for (int i = 0; i < p.tailSegments; ++i) {
        const float t0 = float(i) / float(p.tailSegments), t1 = float(i + 1) / float(p.tailSegments);
        const int seg = m.add("Tail" + std::to_string(i + 1), parent, pivot);
        const Vec3 end{0, -p.tailDrop / float(p.tailSegments), -p.tailLength / float(p.tailSegments)};
        MeshBuilder tail(m.segments[size_t(seg)].mesh);
        tail.tube({0, 0, 0.15f * p.tailRadius}, end, Vec2(p.tailRadius * (1 - 0.85f * t0)),
                  Vec2(p.tailRadius * (1 - 0.85f * t1)), 6, kSkin);
        // The first segment needs no ball, as its pivot lies inside the pelvis.
        if (i > 0) jointCap(tail, {0, 0, 0}, p.tailRadius * (1 - 0.85f * t0));
        rig.tail.push_back(seg);
        parent = seg;
        pivot = end;
    }

    // 4. Legs: hind legs from the pelvis, front legs (or arms) from the torso.
    for (float side : {-1.0f, 1.0f}) {
        const char* s = side < 0 ? "L" : "R";
        DinoLeg leg;
        leg.side = side;
        leg.phase = side < 0 ? 0.0f : 0.5f;
        leg.upper = m.add(std::string("Thigh") + s, rig.pelvis, {side * p.hipWidth, -hipDrop, 0.05f});
        leg.lower = m.add(std::string("Shin") + s, leg.upper, knee);
        leg.foot = m.add(std::string("Foot") + s, leg.lower, ankle);
        const float r = p.legRadius;
        // Starts 0.15 m above the pivot so that the top stays buried in the body while the leg
        // swings.
        MeshBuilder(m.segments[size_t(leg.upper)].mesh)
            .tube({0, 0.15f, 0}, knee, Vec2(r * 1.7f), Vec2(r), 6, kSkin);
        MeshBuilder shin(m.segments[size_t(leg.lower)].mesh);
        shin.tube({0, 0, 0}, ankle, Vec2(r), Vec2(r * 0.7f), 6, kSkin);
        jointCap(shin, {0, 0, 0}, 1.1f * r);
        MeshBuilder foot(m.segments[size_t(leg.foot)].mesh);
        foot.tube({0, 0, 0}, toe, Vec2(r * 0.7f), Vec2(r * 0.6f), 5, kSkin);
        jointCap(foot, {0, 0, 0}, 0.75f * r);
        // A quadruped gets a single blunt hoof. A biped gets three toes, the outer ones splayed
        // about 32 degrees from the middle one.
        if (p.quadruped)
            foot.frustum(toe, r * 1.25f, r * 1.05f, r * 0.6f, 6, shade(Vec4(p.palette.stripe, 1), 0.8f));
        else
            for (float dx : {-0.35f, 0.0f, 0.35f})
                foot.tube(toe + Vec3(0, 0.4f * r, 0), toe + Vec3(dx * p.foot, 0.15f * r, 0.55f * p.foot),
                          Vec2(r * 0.45f), Vec2(r * 0.1f), 4, p.palette.horn * Vec4(0.8f, 0.8f, 0.8f, 1));
        // The left hind leg goes in first, and attackPose relies on that when it moves legs[0].
        rig.legs.push_back(leg);
        out.soles.push_back({leg.foot, toe});
    }
    if (p.quadruped)
        for (float side : {-1.0f, 1.0f}) {
            const char* s = side < 0 ? "L" : "R";
            DinoLeg leg;
            leg.side = side;
            leg.front = true;
            // A quarter stride away from the hind legs, which gives a four-beat gait: the feet
            // reach mid-swing in the order left hind, right front, right hind, left front.
            leg.phase = side < 0 ? 0.25f : 0.75f;
            // These angles must match the ones used for shoulderHeight, or the front feet float
            // above the ground or sink into it.
            const Vec3 elbow = limb(p.frontUpper, -8), wrist = limb(p.frontLower, 6);
            leg.upper = m.add(std::string("Arm") + s, rig.torso, shoulder + Vec3(side * p.hipWidth, 0, 0));
            leg.lower = m.add(std::string("Forearm") + s, leg.upper, elbow);
            const float r = p.frontRadius;
            MeshBuilder(m.segments[size_t(leg.upper)].mesh)
                .tube({0, 0.2f, 0}, elbow, Vec2(r * 1.5f), Vec2(r), 6, kSkin);
            MeshBuilder lower(m.segments[size_t(leg.lower)].mesh);
            lower.tube({0, 0, 0}, wrist, Vec2(r), Vec2(r * 0.85f), 6, kSkin);
            jointCap(lower, {0, 0, 0}, 1.1f * r);
            lower.frustum(wrist, r * 1.2f, r, r * 0.6f, 6, shade(Vec4(p.palette.stripe, 1), 0.8f));
            rig.legs.push_back(leg);
            // A front leg has no foot segment, so leg.foot stays -1, which legsPose checks, and
            // the sole is the end of the forearm.
            out.soles.push_back({leg.lower, wrist});
        }
    else
        for (int i = 0; i < 2; ++i) {
            // Left goes in slot 0 and right in slot 1; gaitPose swings the two slots in opposite
            // phase.
            const float side = i == 0 ? -1.0f : 1.0f;
            const Vec3 at{side * 0.55f * p.torsoRadii.x, rise * 0.8f - 0.35f * p.torsoRadii.y,
                          0.8f * p.torsoLength};
            rig.arms[size_t(i)] = m.add(i == 0 ? "HandL" : "HandR", rig.torso, at);
            MeshBuilder arm(m.segments[size_t(rig.arms[size_t(i)])].mesh);
            const Vec3 hand{0, -0.6f * p.armLength, 0.55f * p.armLength};
            arm.tube({0, 0, 0}, hand, Vec2(0.18f * p.armLength), Vec2(0.1f * p.armLength), 5, kSkin);
            arm.tube(hand, hand + Vec3(0, -0.1f, 0.25f) * p.armLength, Vec2(0.08f * p.armLength), Vec2(0.0f),
                     4, p.palette.horn);
        }

    paintSkin(m, p.palette);
    addDinosaurClips(m, rig, p.walkSpeed, p.runSpeed);

    out.hipHeight = rig.hipHeight;
    out.walkSpeed = p.walkSpeed;
    out.runSpeed = p.runSpeed;
    out.headSegment = rig.head;
    out.headCenter = {0, 0, 0.45f * p.headLength};
    // The horned head gets the larger factor because its frill reaches well beyond the skull: 0.64
    // m for the herbivore, against 0.51 m for the predator.
    out.headRadius = std::max(p.headWidth, p.headHeight) * (p.head == HeadStyle::Horned ? 0.8f : 0.6f);
    out.bodyCenter = {0, rig.hipHeight + rise * 0.4f, 0.35f * p.torsoLength};
    out.bodyRadius = std::max(p.torsoRadii.x, p.torsoRadii.y) * 0.95f;
    out.bodyHalfLength = 0.55f * p.torsoLength + p.pelvisRadii.z * 0.5f;
    // Adds up the pivots from hip to neck end plus half a head, about 2.0 m for the runner. Horns,
    // frill and crest are not counted.
    out.height = rig.hipHeight + torsoPivot.y + (chest * 0.9f).y + 0.3f * p.torsoRadii.y + neckEnd.y +
                 0.5f * p.headHeight;
    return out;
}

// clang-format off
constexpr BodyPlan kHerbivore{
    .palette = {.back = {0.47f, 0.44f, 0.36f},
                .belly = {0.74f, 0.68f, 0.53f},
                .stripe = {0.35f, 0.32f, 0.26f},
                .stripeEvery = 1.3f,
                .accent = {0.80f, 0.38f, 0.15f, 1},
                .horn = {0.88f, 0.82f, 0.68f, 1},
                .eye = {0.08f, 0.07f, 0.05f, 1}},
    .head = HeadStyle::Horned,
    .quadruped = true,
    .thigh = 0.85f, .shin = 0.7f, .foot = 0.35f, .legRadius = 0.28f, .hipWidth = 0.62f,
    .thighAngle = 8, .shinAngle = -12, .footAngle = 4,
    .frontUpper = 0.8f, .frontLower = 0.65f, .frontRadius = 0.25f,
    .pelvisRadii = {0.85f, 0.8f, 0.95f},
    .torsoLength = 3.4f, .torsoRadii = {1.05f, 1.0f, 2.1f}, .torsoRise = 0,
    .neckLength = 0.7f, .neckRadius = 0.55f, .neckRise = 5,
    .headLength = 1.5f, .headWidth = 0.8f, .headHeight = 0.8f,
    .tailSegments = 3, .tailLength = 2.6f, .tailRadius = 0.45f, .tailDrop = 0.5f,
    .armLength = 0,
    .walkSpeed = 1.5f, .runSpeed = 4.5f, .walkSwing = 18, .runSwing = 28};

// Designated initialisers must follow the order of the fields in BodyPlan. These proportions give
// a hip height of 3.35 m, a walking stride of 2.29 s and a running one of 1.09 s.
constexpr BodyPlan kPredator{
    .palette = {.back = {0.45f, 0.27f, 0.16f},
                .belly = {0.76f, 0.63f, 0.45f},
                .stripe = {0.22f, 0.14f, 0.10f},
                .stripeEvery = 0.9f,
                .accent = {0.80f, 0.22f, 0.12f, 1},
                .horn = {0.93f, 0.89f, 0.77f, 1},
                .eye = {0.95f, 0.76f, 0.15f, 1}},
    .head = HeadStyle::Jawed,
    .quadruped = false,
    .thigh = 1.45f, .shin = 1.3f, .foot = 0.75f, .legRadius = 0.33f, .hipWidth = 0.7f,
    .thighAngle = 22, .shinAngle = -38, .footAngle = 18,
    .frontUpper = 0, .frontLower = 0, .frontRadius = 0,
    .pelvisRadii = {0.8f, 1.0f, 1.1f},
    .torsoLength = 3.2f, .torsoRadii = {1.0f, 1.25f, 1.9f}, .torsoRise = 0.5f,
    .neckLength = 1.3f, .neckRadius = 0.55f, .neckRise = 35,
    .headLength = 1.7f, .headWidth = 0.75f, .headHeight = 0.85f,
    .tailSegments = 3, .tailLength = 5.2f, .tailRadius = 0.6f, .tailDrop = 0.4f,
    .armLength = 0.7f,
    .walkSpeed = 2.0f, .runSpeed = 6.5f, .walkSwing = 20, .runSwing = 32};

// Dark slate with an orange crest: it stands out on green and on dry grass alike.
constexpr BodyPlan kRunner{
    .palette = {.back = {0.33f, 0.35f, 0.39f},
                .belly = {0.72f, 0.70f, 0.64f},
                .stripe = {0.15f, 0.16f, 0.19f},
                .stripeEvery = 0.45f,
                .accent = {0.96f, 0.55f, 0.12f, 1},
                .horn = {0.93f, 0.90f, 0.80f, 1},
                .eye = {0.95f, 0.75f, 0.10f, 1}},
    .head = HeadStyle::Crested,
    .quadruped = false,
    .thigh = 0.5f, .shin = 0.5f, .foot = 0.32f, .legRadius = 0.11f, .hipWidth = 0.22f,
    .thighAngle = 25, .shinAngle = -40, .footAngle = 20,
    .frontUpper = 0, .frontLower = 0, .frontRadius = 0,
    .pelvisRadii = {0.26f, 0.32f, 0.36f},
    .torsoLength = 0.95f, .torsoRadii = {0.3f, 0.36f, 0.62f}, .torsoRise = 0.15f,
    .neckLength = 0.55f, .neckRadius = 0.14f, .neckRise = 45,
    .headLength = 0.55f, .headWidth = 0.22f, .headHeight = 0.24f,
    .tailSegments = 3, .tailLength = 2.0f, .tailRadius = 0.2f, .tailDrop = -0.05f,
    .armLength = 0.45f,
    .walkSpeed = 3.0f, .runSpeed = 8.5f, .walkSwing = 28, .runSwing = 38};

// clang-format on

} // namespace

// Builds the whole model afresh on each call, clips included, so callers that need several of a
// kind do better to share one result.
DinoModel makeDinosaur(DinoKind kind) {
    switch (kind) {
    case DinoKind::Herbivore:
        return build(kHerbivore);
    case DinoKind::Predator:
        return build(kPredator);
    case DinoKind::Runner:
        return build(kRunner);
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers
    // that check enum switches can point out a kind that was added but not handled.
    return build(kHerbivore);
}

MeshData blobShadow() {
    MeshData m;
    MeshBuilder b(m);
    const int sides = 12;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 6.2831853f * float(i) / float(sides), a1 = 6.2831853f * float(i + 1) / float(sides);
        // The later angle comes first so that the winding, and with it the normal, faces up;
        // swapping the two would turn the disc toward the ground.
        b.triangle({0, 0, 0}, {std::cos(a1), 0, std::sin(a1)}, {std::cos(a0), 0, std::sin(a0)}, {0, 0, 0, 1});
    }
    return m;
}

MeshData warningMarker() {
    MeshData m;
    MeshBuilder b(m);
    const Vec4 red{0.86f, 0.12f, 0.06f, 1}, yellow{1.0f, 0.80f, 0.12f, 1}, black{0.08f, 0.07f, 0.06f, 1};
    const Vec3 front{0, 0, 1}, back{0, 0, -1};
    // A red-rimmed warning triangle whose face looks along +z, with a red back.
    auto plate = [&](float inset, float z, Vec4 colour, Vec3 facing) {
        // Shrinks the triangle by an even border: the apex moves by twice the inset, the base
        // corners by the inset up and 1.73 (the root of 3) times it inward. An inset of 0.16 puts
        // the apex at 0.13 and the corners at x = ±0.64, y = -0.99.
        b.triangleFacing({0, 0.45f - inset * 2, z}, {-0.92f + inset * 1.73f, -1.15f + inset, z},
                         {0.92f - inset * 1.73f, -1.15f + inset, z}, colour, facing);
    };
    // The layers step forward by 5 mm, red at 0.03, yellow at 0.035 and the black mark at 0.04, so
    // that they do not fight over depth.
    plate(0, 0.03f, red, front);
    plate(0.16f, 0.035f, yellow, front);
    plate(0, -0.03f, red, back);
    // The exclamation mark: a bar over a dot.
    auto mark = [&](float x0, float y0, float x1, float y1) {
        const float z = 0.04f;
        b.triangleFacing({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, black, front);
        b.triangleFacing({x0, y0, z}, {x1, y1, z}, {x0, y1, z}, black, front);
    };
    mark(-0.07f, -0.55f, 0.07f, -0.05f);
    mark(-0.07f, -0.86f, 0.07f, -0.72f);
    return m;
}

// The table is indexed by state value, so its order must follow dino_anim, and its names must
// match those given in addDinosaurClips. States 0 and 1 share the walk, and a value out of range
// falls back to it. If kStateCount grows without a new name here, the added entries are null.
const char* clipForState(int state) {
    static constexpr const char* kNames[dino_anim::kStateCount] = {"Walk",   "Walk",     "Stand",     "Run",
                                                                   "Attack", "FallLeft", "FallRight", "Hit"};
    return state >= 0 && state < dino_anim::kStateCount ? kNames[state] : kNames[0];
}

} // namespace qt::art
