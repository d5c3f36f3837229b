/*
 * Turns a collider's description and its object's scale into a Bullet shape plus the offset that
 * places it. makeShape picks a builder by the collider's kind, and the builder fills one
 * ColliderShape. Scale is baked into sizes and offsets here, so a changed scale needs a new shape.
 * Boxes, spheres and capsules stand alone, while meshes and terrain point into data that the
 * result must keep alive. Mesh triangles come through MeshShapeCache, which only watches the built
 * trees; the colliders' shapes own them.
 */
#include "platform/physics/bullet/shapes.h"

#include "platform/physics/bullet/convert.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/physics/primitive_colliders.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <algorithm>
#include <cassert>
#include <cmath>

namespace qt {
namespace {

constexpr float kMinSize = 1e-4f; // metres; degenerate sizes are raised to this

void makeBox(const BoxCollider& box, const Vec3& s, ColliderShape& out) {
    // Bullet takes half extents: size (2, 1, 0.1) at scale 1 gives (1, 0.5, 0.05), and the margin
    // below becomes 0.01. From a half extent of 0.2 up the margin stays at 0.04.
    const Vec3 half = glm::max(glm::abs(box.size()) * s * 0.5f, Vec3(kMinSize));
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    shape->setMargin(std::min(btScalar(0.04), btScalar(0.2f * std::min({half.x, half.y, half.z}))));
    out.shape = std::move(shape);
    out.offset.setOrigin(toBt(box.center() * s));
}

void makeSphere(const SphereCollider& sphere, const Vec3& s, ColliderShape& out) {
    // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes 1.5.
    // The centre still scales per axis.
    const float radius = std::max(std::abs(sphere.radius()) * std::max({s.x, s.y, s.z}), kMinSize);
    out.shape = std::make_unique<btSphereShape>(radius);
    out.offset.setOrigin(toBt(sphere.center() * s));
}

void makeCapsule(float radius, float height, const Vec3& center, const Vec3& s, ColliderShape& out) {
    const float r = std::max(std::abs(radius) * std::max(s.x, s.z), kMinSize);
    const float h = std::abs(height) * s.y;
    // Our height includes both round caps, Bullet's is only the straight part between them: height
    // 2 with radius 0.5 passes 1. A height below the diameter passes 0, which leaves a sphere.
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
    out.offset.setOrigin(toBt(center * s));
}

// Needs at least one whole triangle, which get() checks first. Bullet's array keeps raw pointers
// into both vectors, so they must not grow or change once it is made.
std::shared_ptr<MeshShape> buildMeshShape(const MeshData& mesh) {
    auto out = std::make_shared<MeshShape>();
    out->vertices.reserve(mesh.vertices.size() * 3);
    for (const Vertex& v : mesh.vertices) {
        out->vertices.push_back(v.position.x);
        out->vertices.push_back(v.position.y);
        out->vertices.push_back(v.position.z);
    }
    const size_t triangleCount = mesh.indices.size() / 3;
    // Copies whole triangles only: 8 indices make 2 triangles and the last two are dropped.
    out->indices.assign(mesh.indices.begin(), mesh.indices.begin() + std::ptrdiff_t(triangleCount * 3));
    assert(*std::max_element(out->indices.begin(), out->indices.end()) < int(mesh.vertices.size()));
    out->triangles = std::make_unique<btTriangleIndexVertexArray>(
        int(triangleCount), out->indices.data(), int(3 * sizeof(int)), int(mesh.vertices.size()),
        out->vertices.data(), int(3 * sizeof(btScalar)));
    out->tree = std::make_unique<btBvhTriangleMeshShape>(out->triangles.get(), true);
    return out;
}

void makeMesh(const MeshCollider& collider, const Vec3& s, MeshShapeCache& meshes, ColliderShape& out) {
    out.mesh = meshes.get(collider.mesh());
    if (!out.mesh) {
        // An empty shape stands in, so the collider still has a valid shape pointer but nothing to
        // hit.
        out.shape = std::make_unique<btEmptyShape>();
        return;
    }
    out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(out.mesh->tree.get(), toBt(s));
}

// Bullet centres a height field on its bounds: the shape sits at the middle of the field.
void makeTerrain(const TerrainCollider& collider, const Vec3& s, ColliderShape& out) {
    // Bullet reads the heights in place rather than copying them, so the result shares ownership
    // of the field.
    out.field = collider.field();
    const HeightField* field = out.field.get();
    if (!field || field->columns < 2 || field->rows < 2 ||
        field->heights.size() < size_t(field->columns) * size_t(field->rows)) {
        out.shape = std::make_unique<btEmptyShape>();
        return;
    }
    const auto [low, high] = std::minmax_element(field->heights.begin(), field->heights.end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field->columns, field->rows,
                                                             field->heights.data(), *low, *high, 1, false);
    // Bullet spaces the samples one unit apart, so cellSize goes into x and z; heights are already
    // lengths and take only the object's scale.
    shape->setLocalScaling(btVector3(field->cellSize * s.x, s.y, field->cellSize * s.z));
    // Height ranges of 16 x 16 cell chunks: a ray skips the chunks it passes over, instead of
    // testing every cell under its whole length (line-of-sight checks run across the valley).
    shape->buildAccelerator();
    out.shape = std::move(shape);
    // With 5 columns of 2 m cells the middle lies 4 m from the origin in x; heights from 0 to 10
    // put it 5 m up.
    const Vec3 middle =
        field->origin + Vec3(float(field->columns - 1) * field->cellSize * 0.5f, (*low + *high) * 0.5f,
                             float(field->rows - 1) * field->cellSize * 0.5f);
    out.offset.setOrigin(toBt(middle * s));
}

} // namespace

std::shared_ptr<MeshShape> MeshShapeCache::get(const std::shared_ptr<const MeshData>& mesh) {
    if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) return nullptr;
    Entry& e = entries_[mesh.get()];
    // Both checks matter: the shape must still be in use, and the entry must belong to this mesh,
    // not to a freed one whose address was reused.
    if (auto shared = e.shape.lock(); shared && e.mesh.lock() == mesh) return shared;
    // Entries of freed meshes go on every build, so the map never outgrows the live meshes.
    std::erase_if(entries_, [&](const auto& kv) { return &kv.second != &e && kv.second.shape.expired(); });
    // The sweep above spares `e`, whose own shape may be expired, because the reference is written
    // to below; erasing other entries leaves it valid.
    auto shape = buildMeshShape(*mesh);
    e = Entry{mesh, shape};
    return shape;
}

ColliderShape makeShape(const Collider& collider, const Vec3& scale, MeshShapeCache& meshes) {
    const Vec3 s = glm::abs(scale);
    ColliderShape out;
    switch (collider.kind()) {
    case Collider::Kind::Box:
        // The casts are unchecked, so kind() must match the collider's real class.
        makeBox(static_cast<const BoxCollider&>(collider), s, out);
        break;
    case Collider::Kind::Sphere:
        makeSphere(static_cast<const SphereCollider&>(collider), s, out);
        break;
    case Collider::Kind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        makeCapsule(capsule.radius(), capsule.height(), capsule.center(), s, out);
        break;
    }
    case Collider::Kind::Character: {
        const auto& character = static_cast<const CharacterController&>(collider);
        makeCapsule(character.radius(), character.height(), character.center(), s, out);
        out.upright = true;
        break;
    }
    case Collider::Kind::Mesh:
        makeMesh(static_cast<const MeshCollider&>(collider), s, meshes, out);
        break;
    case Collider::Kind::Terrain:
        makeTerrain(static_cast<const TerrainCollider&>(collider), s, out);
        break;
    }
    return out;
}

} // namespace qt
