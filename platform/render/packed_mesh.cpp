#include "platform/render/packed_mesh.h"

#include <bit>
#include <cassert>
#include <glm/gtc/packing.hpp>

namespace qt {
namespace {

constexpr std::uint32_t kNone = ~0u;

// 24 bytes instead of 40: a unit normal needs no more than 10 bits a component, and half floats
// keep a colour's over-bright shades.
PackedVertex pack(const Vertex& v) {
    return {v.position, glm::packSnorm3x10_1x2(Vec4(v.normal, 0)), glm::packHalf(v.color)};
}

bool sameShade(const PackedVertex& a, const PackedVertex& b) {
    return a.normal == b.normal && a.color == b.color;
}

// The vertices made so far, found by their point: an open-addressed table of each point's latest
// vertex, the others at that point chained behind it.
class Points {
  public:
    Points(std::vector<PackedVertex>& vertices, std::size_t most) : vertices_(vertices) {
        slots_.assign(std::bit_ceil(most * 2 + 2), kNone);
    }
    // The latest vertex at `p` (kNone: none), then the one before it through next().
    std::uint32_t first(const Vec3& p) const { return slots_[slot(p)]; }
    std::uint32_t next(std::uint32_t vertex) const { return next_[vertex]; }
    const PackedVertex& vertex(std::uint32_t index) const { return vertices_[index]; }
    bool claimed(std::uint32_t vertex) const { return claimed_[vertex] != 0; }
    void claim(std::uint32_t vertex, const PackedVertex& shade) {
        vertices_[vertex].normal = shade.normal;
        vertices_[vertex].color = shade.color;
        claimed_[vertex] = 1;
    }
    std::uint32_t add(const PackedVertex& v, bool claimed) {
        const auto index = std::uint32_t(vertices_.size());
        std::uint32_t& head = slots_[slot(v.position)];
        vertices_.push_back(v);
        next_.push_back(head);
        claimed_.push_back(claimed ? 1 : 0);
        head = index;
        return index;
    }

  private:
    // -0 and +0 are one point: both hash as +0.
    static std::uint64_t hash(const Vec3& p) {
        const auto bits = [](float f) { return std::uint64_t(std::bit_cast<std::uint32_t>(f + 0.0f)); };
        std::uint64_t h = bits(p.x) * 0x9E3779B97F4A7C15ull ^ bits(p.y) * 0xC2B2AE3D27D4EB4Full ^
                          bits(p.z) * 0x165667B19E3779F9ull;
        return h ^ (h >> 29);
    }
    std::size_t slot(const Vec3& p) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = std::size_t(hash(p)) & mask;
        while (slots_[i] != kNone && vertices_[slots_[i]].position != p)
            i = (i + 1) & mask;
        return i;
    }

    std::vector<PackedVertex>& vertices_;
    std::vector<std::uint32_t> slots_, next_;
    std::vector<std::uint8_t> claimed_; // some face's last corner: the vertex carries that face's shade
};

// Which corner of a face becomes its last, and the vertex there that carries the face's shade:
// one that already does, else one that carries no face yet, else a new one.
std::pair<int, std::uint32_t> lastCorner(Points& points, const Vec3 (&at)[3], PackedVertex shade) {
    for (int k = 0; k < 3; ++k)
        for (std::uint32_t v = points.first(at[k]); v != kNone; v = points.next(v))
            if (points.claimed(v) && sameShade(points.vertex(v), shade)) return {k, v};
    for (int k = 0; k < 3; ++k)
        for (std::uint32_t v = points.first(at[k]); v != kNone; v = points.next(v))
            if (!points.claimed(v)) {
                points.claim(v, shade);
                return {k, v};
            }
    shade.position = at[2];
    return {2, points.add(shade, true)};
}

} // namespace

void packMesh(const MeshData& mesh, PackedMesh& out) {
    out.vertices.clear();
    out.indices.clear();
    const std::size_t corners = mesh.indices.size() / 3 * 3;
    out.indices.reserve(corners);
    Points points(out.vertices, corners);
    for (std::size_t t = 0; t < corners; t += 3) {
        Vec3 at[3];
        for (int k = 0; k < 3; ++k) {
            assert(mesh.indices[t + std::size_t(k)] < mesh.vertices.size());
            at[k] = mesh.vertices[mesh.indices[t + std::size_t(k)]].position;
        }
        PackedVertex shade = pack(mesh.vertices[mesh.indices[t]]);
        auto [last, vertex] = lastCorner(points, at, shade);
        std::uint32_t corner[3];
        for (int k = 0; k < 3; ++k) {
            if (k == last) {
                corner[k] = vertex;
                continue;
            }
            const std::uint32_t existing = points.first(at[k]);
            shade.position = at[k];
            corner[k] = existing != kNone ? existing : points.add(shade, false);
        }
        out.indices.insert(out.indices.end(), {corner[(last + 1) % 3], corner[(last + 2) % 3], corner[last]});
    }
}

} // namespace qt
