/*
 * Keeps one GL copy per mesh, keyed by the mesh's address and watched through a weak pointer, so
 * the cache never keeps a mesh alive. Both lookups go through entry(), which computes bounds the
 * first time, uploads when a draw or the mesh's kind demands it, and then frees render-only
 * arrays. Uploading goes through scratch buffers shared by all meshes. The instance attributes are
 * only enabled at upload; bindInstances() must point them at a buffer before each instanced draw.
 * All of this needs the GL context current, the destructor included.
 */
#include "platform/render/mesh_cache.h"

#include "platform/render/instance_data.h"
#include "platform/render/shaders.h"

#include <algorithm>
#include <cstddef>

namespace qt {

MeshCache::~MeshCache() {
    for (auto& [key, e] : entries_)
        release(e.gpu);
}

// GL ignores the name 0, so this also works on an entry that was never uploaded. The reset clears
// the bounds and index count as well.
void MeshCache::release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vertexArray);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
    m = {};
}

const GpuMesh& MeshCache::lookUp(const std::shared_ptr<const MeshData>& mesh) {
    return entry(mesh, false).gpu;
}

const GpuMesh& MeshCache::get(const std::shared_ptr<const MeshData>& mesh) {
    return entry(mesh, true).gpu;
}

MeshCache::Entry& MeshCache::entry(const std::shared_ptr<const MeshData>& mesh, bool drawNow) {
    // References into the map survive later insertions, so a returned GpuMesh stays valid until
    // its entry is erased.
    Entry& e = entries_[mesh.get()];
    GpuMesh& g = e.gpu;
    // A dead mesh's weak pointer locks to null, which differs from the live `mesh` even when the
    // address is the same.
    if (e.mesh.lock() != mesh) { // new, or a new mesh at a freed one's address
        release(g);
        e.mesh = mesh;
        // Bounds: the centre of the box, the farthest vertex from it.
        Vec3 lo(0), hi(0);
        // Starting from the first vertex keeps the origin out of the box. A mesh without vertices
        // gets radius 0 at the origin.
        if (!mesh->vertices.empty()) lo = hi = mesh->vertices.front().position;
        for (const Vertex& v : mesh->vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // Vertices at (0,0,0) and (2,4,0) give the centre (1,2,0) and a radius of about 2.24.
        g.center = (lo + hi) * 0.5f;
        for (const Vertex& v : mesh->vertices)
            g.radius = std::max(g.radius, glm::distance(v.position, g.center));
        // Whole triangles only: 7 indices count as 6.
        g.indexCount = GLsizei(mesh->indices.size() / 3 * 3);
    }
    // A mesh that can be remade waits for its first draw. A render-only one that cannot must be
    // copied now, since its arrays are freed below.
    if (!g.vertexArray && (drawNow || (mesh->renderOnly && !mesh->remake))) {
        // The arrays were freed by an earlier lookup, so the mesh is made again into a temporary
        // that lives just for the upload.
        if (mesh->vertices.empty() && mesh->remake)
            upload(g, mesh->remake());
        else
            upload(g, *mesh);
    }
    // Must come after both the bounds and the upload, which read these arrays.
    if (mesh->renderOnly) freeArrays(*mesh);
    return e;
}

void MeshCache::upload(GpuMesh& g, const MeshData& mesh) {
    glGenVertexArrays(1, &g.vertexArray);
    glBindVertexArray(g.vertexArray);
    glGenBuffers(1, &g.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    packMesh(mesh, packed_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed_.vertices.size() * sizeof(PackedVertex)),
                 packed_.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    // The packed format requires four components. Normalising maps the integers to -1..1.
    glVertexAttribPointer(shaders::kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(shaders::kColor);
    // Half floats are passed as they are, so colours above 1 keep their value.
    glVertexAttribPointer(shaders::kColor, 4, GL_HALF_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    // A divisor of 1 advances these once per instance instead of once per vertex.
    for (unsigned i = 0; i < 6; ++i) { // model columns, tint, sway
        glEnableVertexAttribArray(shaders::kModel + i);
        glVertexAttribDivisor(shaders::kModel + i, 1);
    }
    glGenBuffers(1, &g.indexBuffer);
    // The vertex array records this binding, so it must be bound at this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    const std::vector<std::uint32_t>& indices = packed_.indices;
    g.indexCount = GLsizei(indices.size());
    // 0x10000 vertices still fit, as their highest index is 65535.
    g.indexType = packed_.vertices.size() <= 0x10000 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    if (g.indexType == GL_UNSIGNED_SHORT) {
        shortIndices_.assign(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shortIndices_.size() * sizeof(std::uint16_t)),
                     shortIndices_.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // Unbound so that a later index buffer binding does not land in this vertex array.
    glBindVertexArray(0);
}

void MeshCache::freeArrays(const MeshData& mesh) {
    // Already freed, which is the usual case on repeated lookups.
    if (mesh.vertices.capacity() == 0 && mesh.indices.capacity() == 0) return;
    MeshData& data = const_cast<MeshData&>(mesh); // made mutable by renderOnlyMesh()
    freedBytes_ +=
        data.vertices.capacity() * sizeof(Vertex) + data.indices.capacity() * sizeof(std::uint32_t);
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<Vertex>().swap(data.vertices);
    std::vector<std::uint32_t>().swap(data.indices);
}

// Leaves the vertex array bound for the draw that follows. Instances are 84 bytes apart, so a
// batch starting at instance 10 passes 840, and its third model column is read from 840 + 32.
void MeshCache::bindInstances(const GpuMesh& mesh, GLuint instanceBuffer, std::size_t byteOffset) {
    glBindVertexArray(mesh.vertexArray);
    // Must precede the pointer calls, since each one captures the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttribPointer(
            shaders::kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
            reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, model) + column * sizeof(Vec4)));
    glVertexAttribPointer(shaders::kTint, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, tint)));
    glVertexAttribPointer(shaders::kSway, 1, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, sway)));
}

void MeshCache::dropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second.gpu);
            // erase() returns the next entry, so the loop advances only when it keeps one.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace qt
