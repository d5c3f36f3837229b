#pragma once
// The Bullet side of the physics system: one dynamics world, a record per registered collider
// and body, the pose sync between objects and Bullet, the step's collision events and queries.

#include "platform/core/handle.h"
#include "platform/physics/bullet/shapes.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qt {

class CharacterController;
class Engine;
class Object;
class RigidBody;
struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    ColliderShape shape;
    std::unique_ptr<btCollisionObject> alone; // when not part of a body
    BodyRecord* body = nullptr;               // when part of one
    int child = -1;                           // its index in the body's compound shape
    std::uint64_t poseVersion = 0;            // the object's pose last written to (or read from) Bullet
    Vec3 scale{1, 1, 1};
};

struct BodyRecord {
    RigidBody* component = nullptr;
    btCompoundShape compound{true, 1};
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> colliders; // in compound child order
    std::uint64_t poseVersion = 0;
    btVector3 velocityBeforeStep{0, 0, 0};
};

// A pair of colliders that began touching in a step.
struct CollisionEvent {
    HandleId a, b;
    Vec3 point;
    Vec3 normal;               // from b toward a
    Vec3 velocityA, velocityB; // before the step
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void add(Collider& collider);
    void remove(Collider& collider);
    void reshape(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void configure(RigidBody& body); // mass, gravity, kinematic... changed
    // Every component still registered is let go (the world is going away).
    void releaseAll();

    // Poses the game changed since the last sync go to Bullet.
    void syncTransforms();
    void step(float seconds);
    void deliverCollisions();

    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, physics::RaycastHit& hit,
                 std::uint32_t layerMask);
    int raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                   std::span<physics::RaycastHit> hits, std::uint32_t layerMask);
    physics::TrailHit raycastTrail(std::span<const Vec3> points, float rayLength,
                                   physics::ColliderFilter accept, std::span<physics::RaycastHit> hits,
                                   std::uint32_t layerMask);
    Bounds bounds(const Collider& collider);
    int broadPhasePairs() const { return broadphase_.getOverlappingPairCache()->getNumOverlappingPairs(); }
    // Moves the controller's capsule; returns CollisionFlags and whether it ends on walkable ground.
    std::uint8_t moveCharacter(CharacterController& controller, const Vec3& displacement, bool& grounded);

    // The record behind a Bullet object (and compound child), nullptr for none.
    static ColliderRecord* colliderOf(const btCollisionObject* object, int child);
    static int colliderCount(const btCollisionObject* object);
    static int layerOf(const btCollisionObject* object);

  private:
    // A registered collider or body of an object.
    struct Registered {
        ColliderRecord* collider = nullptr;
        BodyRecord* body = nullptr;
    };

    static btDefaultCollisionConstructionInfo poolSizes();
    void attach(ColliderRecord& record, BodyRecord& body);
    void detach(ColliderRecord& record);
    void addAlone(ColliderRecord& record);
    void rebuildCompound(BodyRecord& body);
    void applySettings(BodyRecord& body);
    void syncCollider(ColliderRecord& record);
    void syncUnder(Object& moved);
    void registered(const Object& object, Registered record);
    void unregistered(const Object& object, const void* record);
    void syncBody(BodyRecord& body);
    btTransform poseOf(const ColliderRecord& record) const;
    void writeBackBodies();
    void collectCollisions();
    void setCharacterPosition(ColliderRecord& record, const btVector3& center);

    btDefaultCollisionConfiguration configuration_{poolSizes()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};

    MeshShapeCache meshShapes_; // before the records, whose shapes view its trees
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    Engine& engine_;
    std::vector<Object*> moved_; // reused by every sync
    // The registered colliders and bodies of each object, in the order they came: a moved
    // object's subtree is synced without asking each of its components what it is.
    std::unordered_map<const Object*, std::vector<Registered>> registeredOn_;

    // Touching pairs of the last step (sorted keys) and the events waiting for delivery.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<PairKey> touching_, touchingNow_;
    std::vector<CollisionEvent> events_, delivering_;
};

} // namespace qt
