/*
 * Declares the node of the scene tree, which owns its components and holds plain pointers to its
 * parent and children. Component lookups go by dynamic type and skip those marked for destruction,
 * so a removed component disappears from searches before it is freed. The constructor is private
 * and Engine is a friend, so objects are created through the engine, which is also told of pose,
 * activation and component changes.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform and components.

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace qt {

class Engine;

class Object {
  public:
    // Not copyable: the handle table and the children's parent_ pointers refer to this address.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0; // 0..31; layer 2 is ignored by ray casts

    HandleId handleId() const { return id_; }
    Engine& engine() const { return *engine_; }
    // Creation order across the scene, used for every "in creation order" rule.
    std::uint64_t creationIndex() const { return creationIndex_; }

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInTree_; }
    void setActive(bool active);
    bool destroyed() const { return destroyPending_; }

    // --- hierarchy ---
    Object* parent() const { return parent_; }
    Object& root();
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Object* child(int index) const;                        // nullptr when out of range
    Object* findChild(const std::string& childName) const; // direct children only
    void setParent(Object* newParent, bool keepWorldPose = true);

    // --- transform: local values are stored, world values derived ---
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    // Angles are converted to a quaternion and back, so the numbers may differ: y set to -90 reads
    // back as about 270.
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(fromEuler(degrees)); }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }

    // The world getters walk the parent chain at each call without a cache, so keep the result
    // when using it repeatedly.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setPose(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }
    Vec3 forward() const { return forwardOf(rotation()); }
    Vec3 right() const { return rightOf(rotation()); }
    Vec3 up() const { return upOf(rotation()); }
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    void lookAt(const Vec3& worldPoint);
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // Bumped whenever this object's or an ancestor's pose changes; subsystems compare it.
    std::uint64_t poseVersion() const;

    // --- components ---
    template <class T, class... Args> T* add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Kept before the move empties `owned`. The object owns the component, so callers must not
        // delete the pointer.
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // Components are tried in the order of components_, to which add() appends, so with duplicates
    // the first one wins. A base class as T matches derived components too.
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones included when asked.
    template <class T> T* getInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, since its descendants are
        // inactive too.
        if (!includeInactive && !activeInTree_) return nullptr;
        if (T* t = get<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to `out` without clearing it, so results of several calls can be gathered.
    template <class T> void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInTree_) return;
        for (T* t : getAll<T>())
            out.push_back(t);
        for (Object* c : children_)
            c->getAllInChildren<T>(out, includeInactive);
    }
    // Starts at this object itself and, unlike the child searches, ignores the active flags.
    template <class T> T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    // Includes components marked for destruction, which get() and getAll() leave out.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the handler registered under `message` on every behaviour of this object and its ancestors.
    void sendMessageUpwards(const std::string& message, float value = 0.0f);

  private:
    friend class Engine;
    explicit Object(Engine& engine);
    void attach(std::unique_ptr<Component> component);
    void refreshActiveInTree(bool parentActive);
    void markPoseDirty();

    Engine* engine_;
    HandleId id_{};
    std::uint64_t creationIndex_ = 0;
    bool activeSelf_ = true;
    // Cached result of the parent's state && activeSelf_; refreshActiveInTree() compares against
    // it to detect a change.
    bool activeInTree_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool poseQueued_ = false; // in the engine's list of moved objects
    // Non-owning, like children_; setParent() updates both sides of the link.
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{0, 0, 0};
    // glm takes w first, so this is the identity.
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t localPoseVersion_ = 1;
    std::vector<std::unique_ptr<Component>> components_;
};

// A null target leaves id_ at its default value.
template <class T> Handle<T>::Handle(T* target) {
    if (target) id_ = target->handleId();
}

} // namespace qt
