#pragma once
// GL copies of the game's meshes (vertex and index buffers in a vertex array, packed as
// platform/render/packed_mesh.h tells), made on first use. A mesh is treated as immutable once drawn: to
// change one, assign a new MeshData. A render-only mesh's arrays are freed once copied: from then on only
// this cache can draw it.

#include "platform/core/math.h"
#include "platform/core/mesh_data.h"
#include "platform/render/packed_mesh.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qt {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT; // 32-bit only where a mesh has more vertices than 16 bits count
    Vec3 center{0, 0, 0};                 // bounding sphere in the mesh's own space
    float radius = 0;
};

class MeshCache {
  public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& get(const std::shared_ptr<const MeshData>& mesh);
    // Points the per-instance attributes of `mesh` at `byteOffset` in the bound instance buffer.
    static void bindInstances(const GpuMesh& mesh, GLuint instanceBuffer, std::size_t byteOffset);
    void dropUnused();
    // Bytes of render-only arrays freed since the last call.
    std::size_t takeFreedBytes() { return std::exchange(freedBytes_, 0); }

  private:
    struct Entry {
        std::weak_ptr<const MeshData> mesh;
        GpuMesh gpu;
    };
    static void release(GpuMesh& m);
    std::unordered_map<const MeshData*, Entry> entries_;
    // Kept to avoid allocating on every upload.
    PackedMesh packed_;
    std::vector<std::uint16_t> shortIndices_;
    std::size_t freedBytes_ = 0;
};

} // namespace qt
