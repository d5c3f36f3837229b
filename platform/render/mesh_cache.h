#pragma once
// GL copies of the game's meshes (vertex and index buffers in a vertex array, packed as
// platform/render/packed_mesh.h tells), made when first drawn. A mesh is treated as immutable once
// looked up: to change one, assign a new MeshData. A render-only mesh's arrays are freed once copied
// (or, when it can be made again, once its bounds are known): from then on only this cache can draw it.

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
    GLuint vertexArray = 0; // 0 until the copy is made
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

    // The mesh's bounds and index count. Its copy waits for get(), but a render-only mesh that
    // cannot be made again is copied at once, so that its arrays go.
    const GpuMesh& lookUp(const std::shared_ptr<const MeshData>& mesh);
    // The mesh ready to draw: copied now if it was not, made again first if its arrays are gone.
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
    Entry& entry(const std::shared_ptr<const MeshData>& mesh, bool drawNow);
    void upload(GpuMesh& g, const MeshData& mesh);
    void freeArrays(const MeshData& mesh);
    static void release(GpuMesh& m);
    std::unordered_map<const MeshData*, Entry> entries_;
    // Kept to avoid allocating on every upload.
    PackedMesh packed_;
    std::vector<std::uint16_t> shortIndices_;
    std::size_t freedBytes_ = 0;
};

} // namespace qt
