#include "art/landscape.h"

#include "art/noise.h"
#include "art/parallel.h"
#include "art/seeded_random.h"
#include "platform/core/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace qt::art {

namespace {

float smoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The landscape before the vantage outcrop is cut in.
float naturalHeight(float x, float z) {
    float h = 2.0f + 4.0f * fractalNoise(x / 220, z / 220, 3, 11);
    // Southern ridge, where the player stands: about 60 m above the valley floor. The slope is
    // steepest at the crest and eases out below, so from the crest the whole slope is in view.
    const float climb = std::clamp((z + 130) / (-345 + 130), 0.0f, 1.0f);
    const float south = climb * climb;
    h += south * (62 + 4 * fractalNoise(x / 90, z / 90, 3, 21));
    // Mountains closing the valley to the north, east and west.
    const float north = smoothStep(180, 470, z);
    h += north * (70 + 110 * ridgedNoise(x / 260, z / 260, 4, 31));
    const float side = smoothStep(280, 490, std::fabs(x)) * (1 - 0.5f * south);
    h += side * (40 + 70 * ridgedNoise(x / 200 + 7, z / 200, 4, 41));
    // Rough detail only where the ground rises: the valley floor stays walkable and calm.
    const float rough = std::clamp((h - 12) / 60, 0.0f, 1.0f) * (1 - south);
    h += rough * 6 * fractalNoise(x / 40, z / 40, 3, 51);
    // The pond's basin.
    const float d = std::hypot(x - Landscape::kPondX, z - Landscape::kPondZ);
    const float bowl = 1 - smoothStep(0.35f * Landscape::kPondRadius, Landscape::kPondRadius, d);
    return h + (-2.5f - h) * bowl;
}

float heightAt(float x, float z, float platform) {
    const float h = naturalHeight(x, z);
    const float d = std::hypot(x - Landscape::kVantageX, z - Landscape::kVantageZ);
    const float w = 1 - smoothStep(3, 11, d);
    return h + (platform - h) * w;
}

// A little fixed per-face variation keeps flat shading from looking like a grid.
float faceJitter(int x, int z, int half) {
    std::uint32_t h =
        std::uint32_t(x) * 73856093u ^ std::uint32_t(z) * 19349663u ^ std::uint32_t(half) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return 0.95f + 0.1f * float(h & 1023u) / 1023.0f;
}

Vec3 mixColor(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vec4 groundColor(Vec3 centroid, Vec3 normal) {
    const Vec3 grass{0.40f, 0.52f, 0.21f}, dryGrass{0.66f, 0.61f, 0.33f}, moss{0.27f, 0.42f, 0.19f};
    const Vec3 rock{0.50f, 0.45f, 0.39f}, highRock{0.60f, 0.58f, 0.55f}, sand{0.72f, 0.65f, 0.47f};
    const float x = centroid.x, z = centroid.z, y = centroid.y;
    Vec3 c = mixColor(grass, dryGrass, 0.5f + 1.4f * fractalNoise(x / 120, z / 120, 2, 61));
    const float pond = std::hypot(x - Landscape::kPondX, z - Landscape::kPondZ);
    c = mixColor(c, moss, 1 - (pond - Landscape::kPondRadius) / 40);
    if (y < Landscape::kPondLevel + 0.8f && pond < Landscape::kPondRadius * 1.2f) c = sand;
    const float steep = smoothStep(0.86f, 0.72f, normal.y);
    c = mixColor(c, mixColor(rock, highRock, (y - 90) / 80), steep + smoothStep(120, 170, y));
    const float outcrop = std::hypot(x - Landscape::kVantageX, z - Landscape::kVantageZ);
    c = mixColor(c, rock, 1 - (outcrop - 8) / 10);
    return {c, 1};
}

} // namespace

HeightField makeValleyHeightField() {
    HeightField f;
    f.columns = f.rows = Landscape::kSamples;
    f.cellSize = Landscape::kCellSize;
    f.origin = {-Landscape::kSize / 2, 0, -Landscape::kSize / 2};
    f.heights.resize(size_t(f.columns) * size_t(f.rows));
    const float platform = naturalHeight(Landscape::kVantageX, Landscape::kVantageZ) + 1.0f;
    // Every sample is independent: rows on several threads.
    parallelFor(f.rows, [&](int z) {
        for (int x = 0; x < f.columns; ++x)
            f.heights[size_t(z) * size_t(f.columns) + size_t(x)] =
                heightAt(f.origin.x + float(x) * f.cellSize, f.origin.z + float(z) * f.cellSize, platform);
    });
    return f;
}

Vec3 vantagePoint(const HeightField& field) {
    return {Landscape::kVantageX, field.sample(Landscape::kVantageX, Landscape::kVantageZ),
            Landscape::kVantageZ};
}

Vec3 fieldNormal(const HeightField& field, float x, float z) {
    const float e = field.cellSize;
    const float dx = field.sample(x + e, z) - field.sample(x - e, z);
    const float dz = field.sample(x, z + e) - field.sample(x, z - e);
    return glm::normalize(Vec3(-dx, 2 * e, -dz));
}

namespace {

// The sample columns (or rows) of a level: every `step`-th from `from`, and the last one.
std::vector<int> levelLines(int from, int to, int step) {
    std::vector<int> lines;
    for (int i = from; i < to; i += step)
        lines.push_back(i);
    lines.push_back(to);
    return lines;
}

// The height of the level's surface at sample (x, z) inside the cell (xa..xb, za..zb), split
// along its (0, 0) - (1, 1) diagonal as the cells are drawn.
float levelHeight(const HeightField& f, int xa, int xb, int za, int zb, int x, int z) {
    const float u = float(x - xa) / float(xb - xa), v = float(z - za) / float(zb - za);
    const float h00 = f.at(xa, za), h10 = f.at(xb, za), h01 = f.at(xa, zb), h11 = f.at(xb, zb);
    return u >= v ? h00 + (h10 - h00) * u + (h11 - h10) * v : h00 + (h11 - h01) * u + (h01 - h00) * v;
}

} // namespace

TerrainLevel terrainPiece(const HeightField& f, int x0, int z0, int cells, int step) {
    TerrainLevel level;
    MeshData& mesh = level.mesh;
    MeshBuilder b(mesh);
    step = std::max(step, 1);
    const int x1 = std::min(x0 + cells, f.columns - 1), z1 = std::min(z0 + cells, f.rows - 1);
    mesh.vertices.reserve(size_t(x1 - x0) * size_t(z1 - z0) * 6 / size_t(step * step) + 64 * size_t(cells));
    auto p = [&](int x, int z) {
        return f.origin + Vec3(float(x) * f.cellSize, f.at(x, z), float(z) * f.cellSize);
    };
    auto face = [&](Vec3 a, Vec3 c, Vec3 d, float jitter) {
        const Vec3 n = glm::normalize(glm::cross(c - a, d - a));
        const Vec3 centroid = (a + c + d) / 3.0f;
        // Rock shows its facets; grass stays calm, or the slopes flicker like a quilt at a distance.
        const bool rocky = n.y < 0.8f || std::hypot(centroid.x - Landscape::kVantageX,
                                                    centroid.z - Landscape::kVantageZ) < 14;
        b.triangle(a, c, d, shade(groundColor(centroid, n), 1.0f + jitter * (rocky ? 0.08f : 0.025f)));
    };
    const std::vector<int> xs = levelLines(x0, x1, step), zs = levelLines(z0, z1, step);
    std::vector<Vec3> ring; // a border cell's outline
    for (size_t j = 0; j + 1 < zs.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const int xa = xs[i], xb = xs[i + 1], za = zs[j], zb = zs[j + 1];
            for (int z = za; z <= zb; ++z)
                for (int x = xa; x <= xb; ++x)
                    level.error =
                        std::max(level.error, std::abs(f.at(x, z) - levelHeight(f, xa, xb, za, zb, x, z)));
            const bool left = xa == x0, right = xb == x1, near = za == z0, far = zb == z1;
            if (step == 1 || !(left || right || near || far)) {
                face(p(xa, za), p(xa, zb), p(xb, zb), faceJitter(xa, za, 0));
                face(p(xa, za), p(xb, zb), p(xb, za), faceJitter(xa, za, 1));
                continue;
            }
            // A cell on the piece's edge keeps every sample along it, so that a neighbour at any
            // level meets it without a crack: a fan from the cell's middle round its outline.
            ring.clear();
            for (int z = za; z < zb; z += left ? 1 : zb - za)
                ring.push_back(p(xa, z));
            for (int x = xa; x < xb; x += far ? 1 : xb - xa)
                ring.push_back(p(x, zb));
            for (int z = zb; z > za; z -= right ? 1 : zb - za)
                ring.push_back(p(xb, z));
            for (int x = xb; x > xa; x -= near ? 1 : xb - xa)
                ring.push_back(p(x, za));
            const Vec3 middle = (p(xa, za) + p(xb, za) + p(xa, zb) + p(xb, zb)) * 0.25f;
            for (size_t k = 0; k < ring.size(); ++k)
                face(middle, ring[k], ring[(k + 1) % ring.size()], faceJitter(xa, za, int(k % 2)));
        }
    return level;
}

MeshData pondSurface() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const Vec3 c{Landscape::kPondX, Landscape::kPondLevel, Landscape::kPondZ};
    const int sides = 20;
    const float r = Landscape::kPondRadius * 0.8f, deep = 0.55f * r;
    const Vec4 deepWater{0.24f, 0.38f, 0.50f, 1}, shallows{0.35f, 0.52f, 0.56f, 1};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 6.2831853f * float(i) / float(sides), a1 = 6.2831853f * float(i + 1) / float(sides);
        const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const float tint = (i % 2) ? 1.0f : 0.95f;
        // Dark deep water in the middle, paler shallows over the sand toward the shore.
        b.triangle(c, c + d1 * deep, c + d0 * deep, shade(deepWater, tint));
        b.quad(c + d0 * deep, c + d1 * deep, c + d1 * r, c + d0 * r, shade(shallows, 2 - tint));
    }
    return mesh;
}

MeshData distantMountains() {
    MeshData mesh;
    MeshBuilder b(mesh);
    SeededRandom rng(71);
    // Two ranges: a nearer, darker one and a farther, paler one (the fog does the rest).
    struct Range {
        float radius, depth, base, height;
        Vec3 color;
        std::uint32_t seed;
    };
    const Range ranges[2] = {{1050, 160, 90, 200, {0.36f, 0.40f, 0.40f}, 81},
                             {1300, 200, 140, 320, {0.46f, 0.50f, 0.58f}, 91}};
    const int steps = 72;
    for (const Range& r : ranges) {
        auto peak = [&](int k) {
            const float a = 6.2831853f * float(k) / float(steps);
            const float h = r.base + r.height * ridgedNoise(std::cos(a) * 3, std::sin(a) * 3, 3, r.seed);
            return Vec3(std::cos(a), h, std::sin(a));
        };
        // A shoulder between foot and crest, pushed in and out by noise, breaks each slope into
        // facets: darker wooded flanks below, paler rock above.
        auto shoulder = [&](Vec3 t, int k) {
            const float bulge = 0.5f + 0.12f * gradientNoise(float(k) * 0.7f, 0.5f, r.seed + 5);
            return Vec3(t.x * (r.radius + r.depth * bulge), -40 + (t.y + 40) * bulge,
                        t.z * (r.radius + r.depth * bulge));
        };
        const Vec3 flank = r.color * Vec3(0.82f, 0.9f, 0.84f);
        for (int i = 0; i < steps; ++i) {
            const Vec3 t0 = peak(i), t1 = peak(i + 1);
            const Vec3 foot0 = Vec3(t0.x * r.radius, -40, t0.z * r.radius);
            const Vec3 foot1 = Vec3(t1.x * r.radius, -40, t1.z * r.radius);
            const Vec3 mid0 = shoulder(t0, i), mid1 = shoulder(t1, i + 1);
            const Vec3 top0 = Vec3(t0.x * (r.radius + r.depth), t0.y, t0.z * (r.radius + r.depth));
            const Vec3 top1 = Vec3(t1.x * (r.radius + r.depth), t1.y, t1.z * (r.radius + r.depth));
            const float tint = 0.9f + 0.2f * rng.value();
            // Faces look inward, toward the valley.
            b.quad(foot0, foot1, mid1, mid0, Vec4(flank * tint, 1));
            b.quad(mid0, mid1, top1, top0, Vec4(r.color * (0.98f + 0.12f * rng.value()), 1));
        }
    }
    return mesh;
}

} // namespace qt::art
