#include "art/vantage_ledge.h"

#include "art/landscape.h"
#include "platform/core/mesh_builder.h"
#include "art/noise.h"
#include "art/seeded_random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qt::art {

namespace {

constexpr float kCell = 0.6f;       // metres between the ledge's vertices
constexpr float kHalfWidth = 19.8f; // the slab covers a square this far from the vantage point
constexpr float kLift = 0.12f;      // least height above the terrain inside the rim
constexpr float kSink = 0.7f;       // depth below the terrain at the rim

float smoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vec3 mixColor(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// 1 well inside the ledge, 0 at and beyond its ragged rim.
float inside(float dx, float dz) {
    const float angle = std::atan2(dz, dx);
    const float radius = 15.5f + 3.5f * fractalNoise(std::cos(angle) * 1.7f, std::sin(angle) * 1.7f, 2, 1501);
    return 1 - smoothStep(0.7f * radius, radius, std::hypot(dx, dz));
}

// Narrow winding cracks where a noise crosses zero.
float crack(float x, float z) {
    return 1 - smoothStep(0.02f, 0.06f, std::fabs(gradientNoise(x / 4.5f, z / 4.5f, 1511)));
}

// How far the rock rises above the terrain: shelves stepped by a quantised noise, cut by cracks.
// The few metres around the player's feet stay low and nearly level, and the lip ahead stays
// below eye line, so the rock frames the valley instead of hiding it.
float relief(float dx, float dz, float x, float z) {
    const float shelves = std::floor((fractalNoise(x / 7, z / 7, 2, 1521) + 1) * 2.5f) * 0.13f;
    const float bumps = 0.12f * fractalNoise(x / 1.6f, z / 1.6f, 2, 1531);
    const float feet = smoothStep(0.8f, 2.5f, std::hypot(dx, dz));
    const float ahead = smoothStep(1, 7, dz) * (1 - smoothStep(9, 16, std::fabs(dx)));
    const float scale = feet * (1 - 0.8f * ahead);
    return kLift + scale * std::max(0.0f, shelves + bumps - 0.35f * crack(x, z));
}

Vec4 rockColor(Vec3 centroid, Vec3 normal, float rim) {
    const Vec3 light{0.62f, 0.58f, 0.52f}, dark{0.45f, 0.43f, 0.40f}, warm{0.62f, 0.51f, 0.39f};
    const Vec3 lichen{0.78f, 0.70f, 0.42f}, moss{0.27f, 0.35f, 0.17f}, grass{0.44f, 0.50f, 0.24f};
    const float x = centroid.x, z = centroid.z;
    Vec3 c = mixColor(dark, light, 0.5f + 1.3f * fractalNoise(x / 6, z / 6, 2, 1541));
    c = mixColor(c, warm, 0.3f + 1.5f * fractalNoise(x / 9 + 3, z / 9, 2, 1551));
    // Lichen on the tops the sun and rain reach; moss in the cracks and damp hollows.
    if (normal.y > 0.8f) c = mixColor(c, lichen, 6 * (fractalNoise(x / 1.4f, z / 1.4f, 2, 1561) - 0.55f));
    const float hollow = 5 * (fractalNoise(x / 2.5f, z / 2.5f, 2, 1571) - 0.7f);
    c = mixColor(c, moss, hollow);
    c = mixColor(c, mixColor(dark * 0.7f, moss, 0.35f), crack(x, z));
    // The step faces are darker stone, freshly split.
    if (normal.y < 0.6f) c *= 0.82f;
    // Toward the rim the rock grows into the grass of the slope.
    c = mixColor(c, grass, 1 - rim / 0.3f);
    return {c, 1};
}

} // namespace

float terrainSurfaceHeight(const HeightField& f, float worldX, float worldZ) {
    const float gx = std::clamp((worldX - f.origin.x) / f.cellSize, 0.0f, float(f.columns - 1));
    const float gz = std::clamp((worldZ - f.origin.z) / f.cellSize, 0.0f, float(f.rows - 1));
    const int x = std::min(int(gx), f.columns - 2), z = std::min(int(gz), f.rows - 2);
    const float u = gx - float(x), v = gz - float(z);
    const float h00 = f.at(x, z), h10 = f.at(x + 1, z), h01 = f.at(x, z + 1), h11 = f.at(x + 1, z + 1);
    // terrainPiece splits every cell along its (0, 0) - (1, 1) diagonal.
    if (v >= u) return h00 + (h11 - h01) * u + (h01 - h00) * v;
    return h00 + (h10 - h00) * u + (h11 - h10) * v;
}

MeshData vantageLedge(const HeightField& field) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const Vec2 centre{Landscape::kVantageX, Landscape::kVantageZ};
    const int n = int(2 * kHalfWidth / kCell) + 1;
    struct Corner {
        Vec3 position;
        float rim;
    };
    std::vector<Corner> grid(size_t(n) * size_t(n));
    SeededRandom rng(1581);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Jittered corners break the grid into irregular facets; the outer ring stays put.
            const bool edge = i == 0 || j == 0 || i == n - 1 || j == n - 1;
            const float jx = edge ? 0 : 0.22f * kCell * rng.signedUnit();
            const float jz = edge ? 0 : 0.22f * kCell * rng.signedUnit();
            const float dx = -kHalfWidth + float(i) * kCell + jx, dz = -kHalfWidth + float(j) * kCell + jz;
            const float x = centre.x + dx, z = centre.y + dz;
            const float rim = inside(dx, dz), rise = relief(dx, dz, x, z);
            const float y = terrainSurfaceHeight(field, x, z) + rim * rise - (1 - rim) * kSink;
            grid[size_t(j) * size_t(n) + size_t(i)] = {{x, y, z}, rim};
        }
    mesh.vertices.reserve(size_t(n - 1) * size_t(n - 1) * 6);
    auto face = [&](const Corner& a, const Corner& c, const Corner& d) {
        if (a.rim + c.rim + d.rim <= 0) return; // wholly under the terrain
        const Vec3 centroid = (a.position + c.position + d.position) / 3.0f;
        const Vec3 normal = glm::normalize(glm::cross(c.position - a.position, d.position - a.position));
        const Vec4 color = rockColor(centroid, normal, (a.rim + c.rim + d.rim) / 3);
        b.triangle(a.position, c.position, d.position, shade(color, 0.94f + 0.12f * rng.value()));
    };
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const Corner& c00 = grid[size_t(j) * size_t(n) + size_t(i)];
            const Corner& c10 = grid[size_t(j) * size_t(n) + size_t(i + 1)];
            const Corner& c01 = grid[size_t(j + 1) * size_t(n) + size_t(i)];
            const Corner& c11 = grid[size_t(j + 1) * size_t(n) + size_t(i + 1)];
            // Alternating diagonals keep the facets from lining up in rows.
            if ((i + j) % 2 == 0) {
                face(c00, c01, c11);
                face(c00, c11, c10);
            } else {
                face(c00, c01, c10);
                face(c01, c11, c10);
            }
        }
    return mesh;
}

} // namespace qt::art
