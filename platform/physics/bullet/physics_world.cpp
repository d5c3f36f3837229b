/*
 * Mirrors the engine's colliders and rigid bodies in a Bullet world. Each component's slot points
 * to a record owned here, and a map from object to records finds what a moved object carries. A
 * collider's record is either alone, with a collision object of its own, or a child of a body's
 * compound shape. A step copies moved objects in, applies drag, runs Bullet once, writes the
 * bodies' poses back and collects collisions. Pose versions tell both directions apart, so that a
 * pose written by the simulation is not taken for a move by the game.
 */
#include "platform/physics/bullet/physics_world.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/rigid_body.h"

#include <algorithm>

namespace qt {
namespace {

// What a Bullet object's user pointer holds.
constexpr int kAloneTag = 1; // a ColliderRecord
constexpr int kBodyTag = 2;  // a BodyRecord

// Bullet reads a mass of 0 as immovable, so a dynamic body set to 0 or less gets this mass
// instead.
constexpr float kMinMass = 1e-4f; // kilograms

// Other kinds of collider stay alone in the world even when their object has a body.
bool canJoinBody(const Collider& c) {
    return c.kind() == Collider::Kind::Box || c.kind() == Collider::Kind::Sphere ||
           c.kind() == Collider::Kind::Capsule;
}

// Destroys the record by moving the last one into its place: the order changes, but the other
// records keep their addresses, which slots, user pointers and bodies hold on to.
template <class T> void eraseRecord(std::vector<std::unique_ptr<T>>& records, const T* record) {
    auto it = std::find_if(records.begin(), records.end(), [&](auto& r) { return r.get() == record; });
    if (it == records.end()) return;
    std::swap(*it, records.back());
    records.pop_back();
}

} // namespace

// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, written
// through up front: 4.4 MB resident for the handful of moving bodies a round has (bullets, cases).
// Past a pool's end Bullet allocates from the heap, so a busy moment only costs some speed.
btDefaultCollisionConstructionInfo PhysicsWorld::poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    world_.setGravity(toBt(physics::gravity()));
    // Static colliders only change when their object moves, and syncCollider updates them then.
    world_.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    releaseAll();
}

// Bullet's world holds plain pointers, so everything leaves it before the records are freed.
// Clearing the slots makes a later remove() or configure() of these components do nothing.
void PhysicsWorld::releaseAll() {
    for (auto& b : bodies_) {
        world_.removeRigidBody(b->body.get());
        b->component->slot_.set(nullptr);
    }
    for (auto& c : colliders_) {
        if (c->alone) world_.removeCollisionObject(c->alone.get());
        c->collider->slot_.set(nullptr);
    }
    bodies_.clear();
    colliders_.clear();
    registeredOn_.clear();
}

void PhysicsWorld::registered(const Object& object, Registered record) {
    registeredOn_[&object].push_back(record);
}

void PhysicsWorld::unregistered(const Object& object, const void* record) {
    const auto it = registeredOn_.find(&object);
    if (it == registeredOn_.end()) return;
    // The record may be of either kind, so its address is compared with both pointers. Objects
    // left with no records lose their map entry, so the map holds only objects that have something
    // to sync.
    std::erase_if(it->second,
                  [record](const Registered& r) { return r.collider == record || r.body == record; });
    if (it->second.empty()) registeredOn_.erase(it);
}

ColliderRecord* PhysicsWorld::colliderOf(const btCollisionObject* object, int child) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kAloneTag) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
    if (body->colliders.empty()) return nullptr;
    // A child's index in the compound equals its position in this list, as rebuildCompound() sets
    // it. An index out of range means the first collider: with two colliders, 1 gives the second,
    // while -1 or 5 gives the first.
    return body->colliders[child >= 0 && child < int(body->colliders.size()) ? size_t(child) : 0];
}

int PhysicsWorld::colliderCount(const btCollisionObject* object) {
    if (object->getUserIndex() == kAloneTag) return 1;
    if (object->getUserIndex() != kBodyTag) return 0;
    return int(static_cast<const BodyRecord*>(object->getUserPointer())->colliders.size());
}

// An object not tagged as alone is taken for a body without a further check, so only objects made
// by this world may come here.
int PhysicsWorld::layerOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kAloneTag)
        return static_cast<const ColliderRecord*>(object->getUserPointer())->collider->object().layer;
    return static_cast<const BodyRecord*>(object->getUserPointer())->component->object().layer;
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::add(Collider& collider) {
    if (collider.slot_.get()) return;
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.collider = &collider;
    record.scale = collider.object().lossyScale();
    record.shape = makeShape(collider, record.scale, meshShapes_);
    colliders_.push_back(std::move(owned));
    collider.slot_.set(&record);
    registered(collider.object(), {&record, nullptr});
    RigidBody* body = collider.attachedRigidBody();
    // The body must already be in the world. If it comes later, add(RigidBody&) takes over the
    // suitable colliders on its own object that were put in alone here.
    if (body && body->slot_.get() && canJoinBody(collider))
        attach(record, *body->slot_.get());
    else
        addAlone(record);
}

void PhysicsWorld::remove(Collider& collider) {
    ColliderRecord* record = collider.slot_.get();
    if (!record) return;
    // The body's compound and the world both point to shapes and objects that this record owns, so
    // both let go of them before the record is erased at the end.
    if (record->body) detach(*record);
    if (record->alone) world_.removeCollisionObject(record->alone.get());
    collider.slot_.set(nullptr);
    unregistered(collider.object(), record);
    eraseRecord(colliders_, record);
}

// Builds a fresh record, so pointers to the old one are no longer valid afterwards. A collider
// that is not in the world stays out.
void PhysicsWorld::reshape(Collider& collider) {
    if (!collider.slot_.get()) return;
    remove(collider);
    add(collider);
}

btTransform PhysicsWorld::poseOf(const ColliderRecord& record) const {
    const Object& o = record.collider->object();
    const btTransform pose = toBt(o.position(), o.rotation());
    // An upright shape follows the object's position and its offset turns with the object, but the
    // shape itself is never tilted. With the object at (5, 0, 0) turned 90 degrees about Z and an
    // offset of (0, 1, 0), the shape stands unrotated at (4, 0, 0).
    if (record.shape.upright)
        return btTransform(btQuaternion::getIdentity(), pose(record.shape.offset.getOrigin()));
    return pose * record.shape.offset;
}

void PhysicsWorld::addAlone(ColliderRecord& record) {
    record.alone = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.alone;
    object.setCollisionShape(record.shape.shape.get());
    object.setUserPointer(&record);
    object.setUserIndex(kAloneTag);
    object.setWorldTransform(poseOf(record));
    // Marks the pose as already copied, so the next sync skips this collider unless its object
    // moves again.
    record.poseVersion = record.collider->object().poseVersion();
    if (record.shape.upright) {
        // A character pushes bodies but is moved only by its own sweeps.
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object.setActivationState(DISABLE_DEACTIVATION);
        // The mask leaves out static and kinematic objects: neither would be moved by a contact
        // with this one, so Bullet need not look for such pairs.
        world_.addCollisionObject(&object, btBroadphaseProxy::KinematicFilter,
                                  btBroadphaseProxy::AllFilter ^
                                      (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
    } else {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object.setActivationState(ISLAND_SLEEPING); // else Bullet refreshes its bounds every step
        world_.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

// Only for colliders that stand alone; one that joined a body has no collision object to update
// and moves with that body.
void PhysicsWorld::syncCollider(ColliderRecord& record) {
    const Object& o = record.collider->object();
    const std::uint64_t version = o.poseVersion();
    if (version == record.poseVersion) return;
    record.poseVersion = version;
    if (const Vec3 scale = o.lossyScale(); scale != record.scale) {
        // A new shape means new collision algorithms: the object re-enters the world.
        world_.removeCollisionObject(record.alone.get());
        record.scale = scale;
        // The old shape may be freed by this assignment, which is why the collision object left
        // the world first.
        record.shape = makeShape(*record.collider, scale, meshShapes_);
        record.alone.reset();
        addAlone(record);
        return;
    }
    record.alone->setWorldTransform(poseOf(record));
    // The world does not refresh the bounds of resting objects by itself, so without this call
    // rays and contacts would still look for the collider at its old place.
    world_.updateSingleAabb(record.alone.get());
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::add(RigidBody& component) {
    if (component.slot_.get()) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& record = *owned;
    record.component = &component;
    // Mass and inertia are only starting values that applySettings() replaces below. There is no
    // motion state, so poses are copied by hand in both directions.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &record.compound, btVector3(1, 1, 1));
    record.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *record.body;
    body.setUserPointer(&record);
    body.setUserIndex(kBodyTag);
    const Object& o = component.object();
    const btTransform pose = toBt(o.position(), o.rotation());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(toBt(component.velocity_));
    // The component keeps its spin in degrees per second and Bullet uses radians: 180 becomes
    // about 3.14.
    body.setAngularVelocity(toBt(component.angularVelocity_ * kDeg2Rad));
    record.poseVersion = o.poseVersion();
    bodies_.push_back(std::move(owned));
    component.slot_.set(&record);
    registered(component.object(), {nullptr, &record});
    // Colliders already in the world on this object join the body.
    for (Collider* c : o.getAll<Collider>()) {
        ColliderRecord* r = c->slot_.get();
        if (!r || r->body || !canJoinBody(*c)) continue;
        // A record without a body is always alone, so there is an object to take out. Leaving it
        // in would make the body collide with its own collider.
        world_.removeCollisionObject(r->alone.get());
        r->alone.reset();
        r->body = &record;
        record.colliders.push_back(r);
    }
    // This also puts the body into the world for the first time, through applySettings(), even
    // when it has no colliders.
    rebuildCompound(record);
}

void PhysicsWorld::remove(RigidBody& component) {
    BodyRecord* record = component.slot_.get();
    if (!record) return;
    // The current motion goes back to the component, so that adding it again later continues with
    // the same velocities.
    component.velocity_ = toVec3(record->body->getLinearVelocity());
    component.angularVelocity_ = toVec3(record->body->getAngularVelocity()) * kRad2Deg;
    world_.removeRigidBody(record->body.get());
    // Its colliders stay in the world on their own.
    for (ColliderRecord* c : record->colliders) {
        c->body = nullptr;
        c->child = -1;
        addAlone(*c);
    }
    component.slot_.set(nullptr);
    unregistered(component.object(), record);
    eraseRecord(bodies_, record);
}

void PhysicsWorld::configure(RigidBody& component) {
    // Settings of a component that is not in the world need no work now, because add() reads them
    // all.
    if (BodyRecord* record = component.slot_.get()) applySettings(*record);
}

void PhysicsWorld::attach(ColliderRecord& record, BodyRecord& body) {
    record.body = &body;
    body.colliders.push_back(&record);
    rebuildCompound(body);
}

void PhysicsWorld::detach(ColliderRecord& record) {
    BodyRecord& body = *record.body;
    // The remaining colliders keep their order and are numbered again by the rebuild: taking B out
    // of A, B, C changes the child index of C from 2 to 1.
    body.colliders.erase(std::remove(body.colliders.begin(), body.colliders.end(), &record),
                         body.colliders.end());
    record.body = nullptr;
    record.child = -1;
    rebuildCompound(body);
}

void PhysicsWorld::rebuildCompound(BodyRecord& body) {
    // Bullet fills the gap of a removed child with the last one, so removing from the end moves
    // nothing.
    while (body.compound.getNumChildShapes() > 0)
        body.compound.removeChildShapeByIndex(body.compound.getNumChildShapes() - 1);
    for (size_t i = 0; i < body.colliders.size(); ++i) {
        ColliderRecord& c = *body.colliders[i];
        c.child = int(i);
        body.compound.addChildShape(c.shape.offset, c.shape.shape.get());
    }
    applySettings(body); // mass properties follow the shape
}

void PhysicsWorld::applySettings(BodyRecord& record) {
    const RigidBody& settings = *record.component;
    btRigidBody& body = *record.body;
    // Bullet fixes the collision group and mask when a body is added, so the body is taken out
    // here and added again at the end with the new ones.
    if (body.isInWorld()) world_.removeRigidBody(&body);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                  btCollisionObject::CF_STATIC_OBJECT);
    if (!settings.detectCollisions_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group = btBroadphaseProxy::DefaultFilter;
    int mask = btBroadphaseProxy::AllFilter;
    if (settings.isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter ^
               (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
    } else {
        const float mass = std::max(settings.mass_, kMinMass);
        // A solid ball has an inertia of 2/5 * mass * radius^2; with a radius of 0.5 m that is 0.1
        // * mass, so 0.2 for 2 kg.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass); // a 0.5 m ball, when there is no shape
        if (record.compound.getNumChildShapes() > 0) record.compound.calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // A body that was kinematic until now carries this state, and the normal activation call
        // does not override it; without the forced change it would never fall asleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    // A body without colliders (a bullet, which finds what it meets by its own rays) touches
    // nothing: in the broad phase its box would pair with every other such body nearby, and
    // bullets leaving one muzzle fly close together, so N of them cost N^2.
    if (record.compound.getNumChildShapes() == 0) mask = 0;
    // Must come after setMassProps(), which marks a body of mass 0 as static; these flags replace
    // that mark for kinematic bodies.
    body.setCollisionFlags(flags);
    body.setDamping(0, 0); // drag is applied by step() in our own form
    body.setAngularFactor(settings.freezeRotation_ ? 0.0f : 1.0f);
    // The zero factor stops new turning, but not the spin the body already has.
    if (settings.freezeRotation_) body.setAngularVelocity(btVector3(0, 0, 0));
    // Adding a body to the world gives it the world's gravity unless this flag is set, so setting
    // the gravity to zero would not last by itself.
    body.setFlags(settings.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(settings.useGravity_ ? world_.getGravity() : btVector3(0, 0, 0));
    body.updateInertiaTensor();
    world_.addRigidBody(&body, group, mask);
}

void PhysicsWorld::syncBody(BodyRecord& record) {
    const Object& o = record.component->object();
    const std::uint64_t version = o.poseVersion();
    if (version == record.poseVersion) return;
    record.poseVersion = version;
    btRigidBody& body = *record.body;
    const btTransform pose = toBt(o.position(), o.rotation());
    // For a kinematic body the interpolation pose stays behind on purpose: Bullet takes the
    // velocity from the difference, so 0.1 m in a step of 0.02 s pushes other bodies at 5 m/s.
    body.setWorldTransform(pose);
    if (!record.component->isKinematic_) {
        // Moving a dynamic body's object teleports it; a kinematic one gets the velocity of the move.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    const Vec3 scale = o.lossyScale();
    const bool rescaled = std::any_of(record.colliders.begin(), record.colliders.end(),
                                      [&](const ColliderRecord* c) { return c->scale != scale; });
    if (!rescaled) {
        world_.updateSingleAabb(&body);
        return;
    }
    // New shapes: the body leaves the world before its old shapes go, and rebuildCompound adds it back.
    world_.removeRigidBody(&body);
    for (ColliderRecord* c : record.colliders) {
        c->scale = scale;
        c->shape = makeShape(*c->collider, scale, meshShapes_);
    }
    rebuildCompound(record);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::syncTransforms() {
    // Every ray cast syncs first: only what moved since is looked at, never the valley's scenery.
    // Bodies too: a sweep over all of them before every ray made N bullets' rays cost N^2.
    engine_.takeMovedObjects(moved_);
    for (Object* o : moved_)
        syncUnder(*o);
}

// The object and everything under it: a moved parent carries its children's colliders and bodies along.
void PhysicsWorld::syncUnder(Object& moved) {
    if (const auto it = registeredOn_.find(&moved); it != registeredOn_.end())
        for (const Registered& r : it->second) {
            // A collider inside a body is skipped, as its place follows from the body's pose.
            if (r.collider && r.collider->alone) syncCollider(*r.collider);
            if (r.body) syncBody(*r.body);
        }
    // A child that moved by itself as well can be visited twice in one sync; the second visit
    // finds the same pose version and returns at once.
    for (Object* child : moved.children())
        syncUnder(*child);
}

void PhysicsWorld::step(float seconds) {
    syncTransforms();
    for (auto& record : bodies_) {
        btRigidBody& body = *record->body;
        // Stored before drag and contacts change it, and for kinematic and sleeping bodies too.
        record->velocityBeforeStep = body.getLinearVelocity();
        if (record->component->isKinematic_ || !body.isActive()) continue;
        // Drag as a fraction of speed lost per step: 1 / (1 + drag * step) is kept.
        body.setLinearVelocity(body.getLinearVelocity() / (1.0f + record->component->drag_ * seconds));
        // Dividing can slow a body but not reverse it. With a step of 0.02 s, drag 2 turns a speed
        // of 10 into 10 / 1.04, about 9.6, and even drag 1000 leaves 10 / 21, about 0.48.
        body.setAngularVelocity(body.getAngularVelocity() /
                                (1.0f + record->component->angularDrag_ * seconds));
    }
    // With 0 substeps Bullet advances once by exactly this time, instead of saving up time for
    // fixed steps and interpolating between them.
    world_.stepSimulation(seconds, 0);
    writeBackBodies();
    collectCollisions();
}

void PhysicsWorld::writeBackBodies() {
    for (auto& record : bodies_) {
        const btRigidBody& body = *record->body;
        if (record->component->isKinematic_ || !body.isActive()) continue;
        Object& o = record->component->object();
        const btTransform& pose = body.getWorldTransform();
        o.setPose(toVec3(pose.getOrigin()), toQuat(pose.getRotation()));
        // Read after setPose(), so that the next sync sees this pose as known and does not
        // teleport the body to where it already is.
        record->poseVersion = o.poseVersion();
    }
}

Bounds PhysicsWorld::bounds(const Collider& collider) {
    const ColliderRecord* record = collider.slot_.get();
    // A collider outside the world gives a box of no size at its object's position.
    if (!record) return Bounds{collider.object().position(), Vec3(0)};
    // Makes the answer include moves since the last step. The record pointer stays valid, because
    // a sync replaces shapes inside records and not the records.
    syncTransforms();
    btVector3 low, high;
    if (record->alone)
        record->alone->getCollisionShape()->getAabb(record->alone->getWorldTransform(), low, high);
    else
        record->shape.shape->getAabb(record->body->body->getWorldTransform() * record->shape.offset, low,
                                     high);
    // Bounds takes the centre and half the size: corners (1, 0, 0) and (3, 2, 2) give the centre
    // (2, 1, 1) and (1, 1, 1).
    return Bounds{toVec3((low + high) * 0.5f), toVec3((high - low) * 0.5f)};
}

} // namespace qt
