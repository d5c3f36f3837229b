/*
 * A node of the scene tree: local pose, parent and children, active state and owned components.
 * World poses are not cached but computed by walking up the parents, so a pose setter stores a
 * local value, stamps a new version and tells the engine. setActive and setParent both end in
 * refreshActiveInTree, which carries a change of the effective state down the subtree and reports
 * the objects it flipped.
 */
#include "platform/core/object.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>

namespace qt {
namespace {
// One counter for all objects, so a later change gets a larger number than any earlier one,
// whichever object it is on; poseVersion relies on this.
std::uint64_t poseVersionCounter = 1;
std::uint64_t nextPoseVersion() {
    return ++poseVersionCounter;
}
} // namespace

Object::Object(Engine& engine) : engine_(&engine) {
    id_ = HandleTable::acquire(this);
}

Object::~Object() {
    // Runs before the members are destroyed, so the components still exist while their handles are
    // released.
    for (auto& c : components_)
        HandleTable::release(c->id_);
    HandleTable::release(id_);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent.
    refreshActiveInTree(parent_ ? parent_->activeInTree_ : true);
}

void Object::refreshActiveInTree(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An object switched on under an inactive parent stops here: its effective state has not
    // changed, so neither it nor its subtree gets a callback.
    if (now == activeInTree_) return;
    if (now) {
        // The whole subtree is active before any of its awake or enable callbacks runs (an enable
        // callback that looks for its children finds them); then the callbacks, parent first. One
        // that deactivates an object further down leaves that object's callbacks out.
        std::vector<Object*> reached;
        const auto mark = [&reached](auto& self, Object& o) -> void {
            o.activeInTree_ = true;
            reached.push_back(&o);
            // A child that is switched off itself is skipped with everything below it.
            for (Object* c : o.children_)
                if (c->activeSelf_ && !c->activeInTree_) self(self, *c);
        };
        mark(mark, *this);
        for (Object* o : reached)
            if (o->activeInTree_) engine_->objectActiveChanged(*o);
        return;
    }
    // Disable runs children first, as they go.
    activeInTree_ = false;
    for (Object* c : children_)
        c->refreshActiveInTree(false);
    engine_->objectActiveChanged(*this);
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

Object* Object::child(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

Object* Object::findChild(const std::string& childName) const {
    for (Object* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

void Object::setParent(Object* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Read before the links change; afterwards both would be computed through the new parent.
    const Vec3 p = position();
    const Quat q = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Restores world position and rotation only. The local scale stays, so the world scale can
    // change with the new parent.
    if (keepWorldPose) setPose(p, q);
    // Needed even when the local pose is kept, because the world pose now follows another chain of
    // parents. The fresh stamp also keeps poseVersion from dropping when the old parent had the
    // larger one.
    markPoseDirty();
    refreshActiveInTree(parent_ ? parent_->activeInTree_ : true);
}

void Object::markPoseDirty() {
    localPoseVersion_ = nextPoseVersion();
    engine_->poseChanged(*this);
}

void Object::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markPoseDirty();
}
void Object::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markPoseDirty();
}
void Object::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markPoseDirty();
}

// The newest stamp on the way to the root: own 5 under a parent at 9 gives 9, and the next change
// to either gives something larger still. A caller can compare it with a stored value to learn
// whether the world pose may have changed.
std::uint64_t Object::poseVersion() const {
    std::uint64_t v = localPoseVersion_;
    for (const Object* o = parent_; o; o = o->parent_)
        v = std::max(v, o->localPoseVersion_);
    return v;
}

Quat Object::rotation() const {
    Quat q = localRotation_;
    for (const Object* o = parent_; o; o = o->parent_)
        q = o->localRotation_ * q;
    return q;
}

Vec3 Object::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* o = parent_; o; o = o->parent_)
        s *= o->localScale_;
    return s;
}

Vec3 Object::transformPoint(const Vec3& local) const {
    Vec3 p = local;
    // Scale, then rotation, then translation, level by level: unrotated, with scale 2 and position
    // (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
    for (const Object* o = this; o; o = o->parent_)
        p = o->localPosition_ + o->localRotation_ * (o->localScale_ * p);
    return p;
}

Vec3 Object::position() const {
    // The local position is a point in the parent's space, so the object's own rotation and scale
    // play no part.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Vec3 Object::inverseTransformPoint(const Vec3& world) const {
    const Vec3 local = glm::inverse(rotation()) * (world - position());
    const Vec3 s = lossyScale();
    // An axis scaled to 0 cannot be undone and yields 0 instead of a division by zero.
    return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

Mat4 Object::localToWorld() const {
    Mat4 m(1.0f);
    for (const Object* o = this; o; o = o->parent_) {
        Mat4 local = glm::translate(Mat4(1.0f), o->localPosition_) * glm::mat4_cast(o->localRotation_) *
                     glm::scale(Mat4(1.0f), o->localScale_);
        // Each parent multiplies from the left, so a point passes through the object's own
        // transform first.
        m = local * m;
    }
    return m;
}

void Object::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markPoseDirty();
}

void Object::setRotation(const Quat& q) {
    // rotation() puts the parent's rotation in front again, which cancels the inverse and leaves
    // q.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    markPoseDirty();
}

void Object::setPose(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

void Object::lookAt(const Vec3& worldPoint) {
    // A point at the object's own position gives a zero direction, for which lookRotation returns
    // identity.
    setRotation(lookRotation(worldPoint - position()));
}

void Object::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    c.id_ = HandleTable::acquire(&c);
    components_.push_back(std::move(component));
    // Told last, when the component already has its object, its handle and its owner.
    engine_->componentAdded(c);
}

void Object::sendMessageUpwards(const std::string& message, float value) {
    for (Object* o = this; o; o = o->parent_)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !c->destroyPending_)
                b->onMessage(message, value);
}

} // namespace qt
