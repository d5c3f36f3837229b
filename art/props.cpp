/*
 * Builds low-poly trees, bushes, grass and stones in code and places them over the landscape.
 * scatterProps pairs a mesh with a rule, a chance function and a seed, and scatter walks a
 * jittered grid, drops spots that break the rule and lets the chance decide the rest. The boulders
 * at the vantage point are set by hand afterwards. Each mesh and each scatter pass starts its own
 * generator from a fixed seed, so changing one kind leaves the shapes and places of the others as
 * they were.
 */
#include "art/props.h"

#include "art/landscape.h"
#include "art/noise.h"
#include "art/seeded_random.h"
#include "platform/core/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace qt::art {

namespace {

constexpr Vec4 kBark{0.36f, 0.25f, 0.17f, 1};

// Projects p onto the line through a and b and clamps to the ends, so a corridor has rounded caps.
// A segment of zero length skips the division and gives the distance to a.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// A rough ball: a jittered low-poly ellipsoid whose neighbouring faces share their corners,
// so the jitter gives facets instead of cracks.
void lumpyBall(MeshBuilder& b, Vec3 center, Vec3 radii, int rings, int sides, float jitter, Vec4 color,
               SeededRandom& rng, float colorJitter) {
    std::vector<Vec3> grid(size_t(rings + 1) * size_t(sides));
    for (int i = 0; i <= rings; ++i) {
        const float phi = 3.14159265f * float(i) / float(rings);
        // Every column repeats the pole, so the pole must not be jittered or its copies would
        // drift apart and open a hole. The random number is still drawn there, so it counts in the
        // sequence.
        const float poleKeep = (i == 0 || i == rings) ? 0.0f : 1.0f;
        for (int j = 0; j < sides; ++j) {
            const float theta = 6.2831853f * float(j) / float(sides);
            // One factor scales all three axes, which moves a corner along its ray from the centre
            // and keeps the ball from folding over itself.
            const float k = 1.0f + poleKeep * jitter * rng.signedUnit();
            grid[size_t(i) * size_t(sides) + size_t(j)] =
                center + Vec3(std::sin(phi) * std::cos(theta) * radii.x * k, std::cos(phi) * radii.y * k,
                              std::sin(phi) * std::sin(theta) * radii.z * k);
        }
    }
    // The column wraps round, so the last face reuses the first column's corners and leaves no
    // seam.
    auto at = [&](int i, int j) { return grid[size_t(i) * size_t(sides) + size_t(j % sides)]; };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j) {
            const Vec4 c = shade(color, 1.0f + colorJitter * rng.signedUnit());
            // In the first and last rows two of the four corners coincide at a pole, so one
            // triangle replaces the quad. This needs at least two rings.
            const Vec3 p00 = at(i, j), p01 = at(i, j + 1), p10 = at(i + 1, j), p11 = at(i + 1, j + 1);
            if (i == 0)
                b.triangle(p00, p11, p10, c);
            else if (i == rings - 1)
                b.triangle(p00, p01, p10, c);
            else
                b.quad(p00, p01, p11, p10, c);
        }
}

} // namespace

MeshData conifer(int variant) {
    MeshData m;
    MeshBuilder b(m);
    SeededRandom rng(100 + std::uint64_t(variant));
    const float tall = 1.0f + 0.12f * float(variant);
    b.frustum({0, 0, 0}, 0.32f, 0.22f, 2.4f * tall, 5, kBark);
    const Vec4 greens[3] = {{0.15f, 0.30f, 0.17f, 1}, {0.18f, 0.34f, 0.18f, 1}, {0.21f, 0.37f, 0.20f, 1}};
    // For variant 0 the cones start at 1.6, 3.91 and 5.835 m and the last is 2.8 m high, so the
    // tip is at about 8.6 m; variant 1 is 12% taller. The trunk ends at 2.4 m, inside the lowest
    // cone.
    float y = 1.6f * tall, radius = 2.6f;
    for (int layer = 0; layer < 3; ++layer) {
        const float h = (4.2f - 0.7f * float(layer)) * tall;
        b.frustum({0, y, 0}, radius, 0.0f, h, 7, shade(greens[layer], 0.95f + 0.1f * rng.value()));
        // The next cone starts 55% up this one, where this one has narrowed to 45% of its radius;
        // at 72% the next is wider, which makes the stepped outline.
        y += h * 0.55f;
        radius *= 0.72f;
    }
    return m;
}

MeshData broadleaf(int variant) {
    MeshData m;
    MeshBuilder b(m);
    SeededRandom rng(200 + std::uint64_t(variant));
    b.frustum({0, 0, 0}, 0.35f, 0.25f, 3.4f, 5, kBark);
    const Vec4 leaf = variant == 0 ? Vec4(0.33f, 0.45f, 0.17f, 1) : Vec4(0.45f, 0.47f, 0.18f, 1);
    // The three balls draw from one generator in turn, so reordering them or changing their ring
    // or side counts reshapes the later ones.
    lumpyBall(b, {0, 5.2f, 0}, {3.0f, 2.4f, 3.0f}, 3, 7, 0.12f, leaf, rng, 0.06f);
    lumpyBall(b, {1.4f, 4.3f, 0.8f}, {1.9f, 1.6f, 1.9f}, 3, 6, 0.12f, shade(leaf, 0.9f), rng, 0.06f);
    lumpyBall(b, {-1.2f, 4.6f, -0.9f}, {1.8f, 1.5f, 1.8f}, 3, 6, 0.12f, shade(leaf, 1.05f), rng, 0.06f);
    return m;
}

MeshData bush() {
    MeshData m;
    MeshBuilder b(m);
    SeededRandom rng(300);
    const Vec4 leaf{0.30f, 0.42f, 0.18f, 1};
    lumpyBall(b, {0, 0.55f, 0}, {1.2f, 0.8f, 1.1f}, 3, 6, 0.15f, leaf, rng, 0.08f);
    // With two rings, both rows touch a pole and the ball is made of triangles alone.
    lumpyBall(b, {0.8f, 0.4f, 0.3f}, {0.7f, 0.55f, 0.7f}, 2, 5, 0.15f, shade(leaf, 1.1f), rng, 0.08f);
    return m;
}

MeshData grassTuft() {
    MeshData m;
    MeshBuilder b(m);
    SeededRandom rng(400);
    for (int i = 0; i < 5; ++i) {
        const float a = 6.2831853f * float(i) / 5.0f + 0.4f * rng.signedUnit();
        const Vec3 dir{std::cos(a), 0, std::sin(a)};
        // The blade's width runs at right angles to its lean, so the blade shows its flat face
        // outwards.
        const Vec3 side{-dir.z, 0, dir.x};
        const float h = 0.5f + 0.35f * rng.value();
        const Vec3 root = dir * 0.08f, tip = dir * (0.25f + 0.15f * rng.value()) + Vec3(0, h, 0);
        const Vec4 c = i % 2 ? Vec4(0.50f, 0.58f, 0.25f, 1) : Vec4(0.62f, 0.62f, 0.30f, 1);
        // Both sides, so a blade never vanishes when seen from behind.
        b.triangle(root - side * 0.07f, tip, root + side * 0.07f, c);
        b.triangle(root + side * 0.07f, tip, root - side * 0.07f, c);
    }
    return m;
}

MeshData rock(int variant) {
    MeshData m;
    MeshBuilder b(m);
    SeededRandom rng(500 + std::uint64_t(variant));
    const Vec3 radii = variant == 0   ? Vec3(0.9f, 0.6f, 0.8f)
                       : variant == 1 ? Vec3(0.7f, 0.9f, 0.7f)
                                      : Vec3(1.1f, 0.45f, 0.9f);
    // The centre sits at 55% of the vertical radius, so the stone's underside lies below its foot:
    // 0.27 m for variant 0.
    lumpyBall(b, {0, radii.y * 0.55f, 0}, radii, 4, 7, 0.2f, {0.52f, 0.49f, 0.45f, 1}, rng, 0.07f);
    return m;
}

namespace {

struct ScatterRule {
    float spacing; // metres between candidate spots (each jittered within its cell)
    float minScale, maxScale;
    bool tall;      // kept out of the corridors and the player's view
    float maxRange; // metres from the vantage point; 0 for the whole landscape
};

// How likely a prop of `kind` grows at a spot, from the ground's height, slope and a few noises.
using Chance = float (*)(Vec3 ground, Vec3 normal);

// No trees on slopes steeper than about 44 degrees or above 175 m. Height adds up to 0.25 between
// 12 and 52 m, so woods thicken uphill: with the noise at zero, ground at 52 m gets (0.25 - 0.05)
// * 2.2 = 0.44.
float forestChance(Vec3 g, Vec3 n) {
    if (n.y < 0.72f || g.y > 175) return 0;
    const float forest =
        fractalNoise(g.x / 160, g.z / 160, 3, 601) + 0.25f * std::clamp((g.y - 12) / 40, 0.0f, 1.0f);
    return std::clamp((forest - 0.05f) * 2.2f, 0.0f, 0.85f);
}
// Groves keep to gentle ground up to 30 m; where the noise is zero or negative nothing grows,
// which leaves clearings between them.
float groveChance(Vec3 g, Vec3 n) {
    if (n.y < 0.85f || g.y > 30) return 0;
    return std::clamp(fractalNoise(g.x / 90, g.z / 90, 2, 701) * 1.2f, 0.0f, 0.6f);
}
float bushChance(Vec3 g, Vec3 n) {
    if (n.y < 0.8f || g.y > 140) return 0;
    return 0.12f + 0.2f * std::clamp(fractalNoise(g.x / 70, g.z / 70, 2, 801), 0.0f, 1.0f);
}
// Ranges from 0.3 to 0.8, so grass thins out but has no bare patches except on steep ground.
float grassChance(Vec3 g, Vec3 n) {
    if (n.y < 0.82f) return 0;
    return 0.3f + 0.5f * std::clamp(fractalNoise(g.x / 40, g.z / 40, 2, 901) + 0.3f, 0.0f, 1.0f);
}
float rockChance(Vec3 g, Vec3 n) {
    const float steep = std::clamp((0.9f - n.y) * 4, 0.0f, 1.0f);
    return 0.05f + 0.5f * steep + 0.2f * std::clamp((g.y - 100) / 60, 0.0f, 1.0f);
}

// Ground below 1.8 m counts as pond anywhere on the map; the circle of 46.75 m also covers any
// higher ground near the pond's centre.
bool inPond(Vec3 g) {
    return g.y < Landscape::kPondLevel + 0.6f ||
           std::hypot(g.x - Landscape::kPondX, g.z - Landscape::kPondZ) < Landscape::kPondRadius * 0.85f;
}

// The player looks north over the valley; nothing tall may stand in the first stretch of that view.
bool blocksView(Vec3 g, Vec3 vantage) {
    // Forward is +z. The cleared wedge is 14 m to each side at the player and 124 m at 100 m
    // ahead; further back than 6 m, only a circle of 8 m is kept clear.
    const float ahead = g.z - vantage.z, across = std::fabs(g.x - vantage.x);
    if (ahead < -6) return std::hypot(across, ahead) < 8;
    return ahead < 170 && across < 14 + 1.1f * ahead;
}

bool inCorridor(Vec2 p, const std::vector<ClearCorridor>& corridors) {
    for (const ClearCorridor& c : corridors)
        if (distanceToSegment(p, c.from, c.to) < c.halfWidth) return true;
    return false;
}

// Appends to kind.placements at most one prop per grid cell, testing the cheap limits before the
// field is sampled.
void scatter(PropKind& kind, const ScatterRule& rule, Chance chance, const HeightField& field,
             const std::vector<ClearCorridor>& corridors, std::uint64_t seed) {
    SeededRandom rng(seed);
    const Vec3 vantage = vantagePoint(field);
    const float half = Landscape::kSize / 2 - 4;
    const int cells = int(Landscape::kSize / rule.spacing);
    for (int cz = 0; cz < cells; ++cz)
        for (int cx = 0; cx < cells; ++cx) {
            // All five random numbers are drawn before any test, in a fixed order, so a spot that
            // is rejected does not shift the ones after it. Moving a draw below a continue would
            // rearrange the rest of the landscape whenever a rule or corridor changes.
            const float x = -half + (float(cx) + rng.value()) * rule.spacing;
            const float z = -half + (float(cz) + rng.value()) * rule.spacing;
            const float roll = rng.value(), yaw = rng.range(0, 360), size = rng.value();
            // The grid can overrun the margin: at 6 m spacing, 166 cells reach from -496 to 500.
            if (std::fabs(x) > half || std::fabs(z) > half) continue;
            if (rule.maxRange > 0 && std::hypot(x - vantage.x, z - vantage.z) > rule.maxRange) continue;
            const Vec3 ground{x, field.sample(x, z), z};
            if (inPond(ground)) continue;
            if (std::hypot(x - vantage.x, z - vantage.z) < 5) continue; // the player's own spot
            if (rule.tall && (blocksView(ground, vantage) || inCorridor({x, z}, corridors))) continue;
            if (roll >= chance(ground, fieldNormal(field, x, z))) continue;
            // Sink the foot a little so slopes never show a gap under a trunk or a stone.
            kind.placements.push_back(
                {ground - Vec3(0, 0.25f, 0), yaw, rule.minScale + (rule.maxScale - rule.minScale) * size});
        }
}

// Boulders that make the vantage point a rocky outcrop, framing the view without blocking it.
void outcrop(PropKind& boulders, const HeightField& field) {
    // The offsets are relative to the vantage point, with +z down the view. These stones bypass
    // the tests in scatter, so a new one must be checked against the view by hand.
    const Vec3 v = vantagePoint(field);
    const struct {
        float dx, dz, yaw, scale;
    } stones[] = {// Behind and beside the player: the view down the slope stays open.
                  {-9.5f, -1.0f, 20, 3.2f},
                  {-10.5f, -5.0f, 75, 4.0f},
                  {-6.0f, -8.5f, 140, 3.4f},
                  {0.5f, -10.5f, 200, 4.4f},
                  {7.0f, -7.0f, 250, 3.6f},
                  {10.5f, -2.5f, 310, 3.8f},
                  {9.5f, 1.5f, 15, 2.6f},
                  {-14.0f, 6.0f, 95, 2.4f},
                  {14.5f, 7.5f, 170, 2.2f},
                  {-5.5f, 2.0f, 40, 1.1f},
                  {5.5f, 2.5f, 300, 0.9f},
                  {-4.5f, 3.8f, 120, 0.8f},
                  // Low stones at the lip, in the lower corners of the view.
                  {-9.0f, 7.5f, 60, 1.5f},
                  {7.5f, 6.0f, 230, 1.0f}};
    for (const auto& s : stones) {
        const float x = v.x + s.dx, z = v.z + s.dz;
        // The sink grows with scale. The rock(0) mesh reaches 0.93 m above its foot, so 0.53 m per
        // unit of scale stays above the ground: about 2.3 m for the stone of scale 4.4.
        boulders.placements.push_back({{x, field.sample(x, z) - 0.4f * s.scale, z}, s.yaw, s.scale});
    }
}

} // namespace

std::vector<PropKind> scatterProps(const HeightField& field, const std::vector<ClearCorridor>& corridors) {
    // Sways: a 10 m conifer gives 15 cm at its top, the softer broadleaf crown as much at 8 m,
    // a bush 4 cm and a grass tuft 6 cm; stone stays put.
    constexpr float kConiferSway = 0.0015f, kBroadleafSway = 0.0025f, kBushSway = 0.03f, kGrassSway = 0.1f;
    std::vector<PropKind> kinds;
    auto add = [&](std::string name, MeshData mesh, const ScatterRule& rule, Chance chance,
                   std::uint64_t seed, float sway, bool solid = true) {
        // The kind goes into the vector before scattering, and the reference from back() is used
        // at once, since a later push_back may move the elements.
        kinds.push_back({std::move(name), std::move(mesh), {}, solid, sway});
        scatter(kinds.back(), rule, chance, field, corridors, seed);
    };
    // Both variants use the same chance, and thus the same noise map, but different seeds, so they
    // mix within the same woods.
    for (int v = 0; v < 2; ++v)
        add("Conifer" + std::to_string(v), conifer(v), {18, 0.8f, 1.6f, true, 0}, forestChance,
            1000 + std::uint64_t(v), kConiferSway);
    for (int v = 0; v < 2; ++v)
        add("Broadleaf" + std::to_string(v), broadleaf(v), {34, 0.8f, 1.3f, true, 0}, groveChance,
            1100 + std::uint64_t(v), kBroadleafSway);
    add("Bush", bush(), {17, 0.7f, 1.6f, true, 0}, bushChance, 1200, kBushSway);
    // Grass is not tall, so it may grow in the view and the corridors; the 230 m range limits the
    // count that the dense 6 m grid would give.
    add("Grass", grassTuft(), {6, 0.8f, 1.6f, false, 230}, grassChance, 1300, kGrassSway, false);
    for (int v = 0; v < 3; ++v)
        add("Rock" + std::to_string(v), rock(v), {26, 0.6f, 2.6f, true, 0}, rockChance,
            1400 + std::uint64_t(v), 0);
    // A kind of its own, because its placements come from outcrop rather than a rule; it is solid
    // and does not sway by default.
    kinds.push_back({"Boulder", rock(0), {}});
    outcrop(kinds.back(), field);
    return kinds;
}

} // namespace qt::art
