#pragma once
// Base of everything attached to a scene object: built-in engine components
// (camera, rigid body, collider, animator, audio source, widgets...) and game behaviours.

#include "platform/core/handle.h"

#include <memory>
#include <span>

namespace qt {

class Object;
class Inspector;
struct Operation;

class Component {
  public:
    Component() = default;
    Component(const Component&) = default; // copying an object copies its components' fields
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& object() const { return *object_; }
    HandleId handleId() const { return id_; }

    // Components without an enable switch ignore it; for the others a disabled component
    // is skipped by its subsystem and gets onDisable.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the tree.
    bool isActiveAndEnabled() const;
    // Its awake has run (components of templates and of never-active objects have not awoken).
    bool awoken() const { return awoken_; }
    // Added to an object (a component made but not yet added has none).
    bool attached() const { return object_ != nullptr; }

    virtual const char* typeName() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;

    // Lifecycle, called by the engine. Built-in components register with their
    // subsystem here; behaviours override the ones they use.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Fields by the names the game uses (see inspector.h): the one list the dump and `set` share.
    virtual void inspect(Inspector&) {}
    // Public operations by the names the game uses (see operations.h); none by default.
    virtual std::span<const Operation> operations() const;

  private:
    // The engine's bookkeeping.
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    HandleId id_{};
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false; // onEnable delivered and onDisable not yet
    bool destroyPending_ = false;
};

} // namespace qt

// In the body of every concrete component: its type name and a copy made from the copy constructor.
#define QT_COMPONENT(Type)                                                                                   \
  public:                                                                                                    \
    const char* typeName() const override {                                                                  \
        return #Type;                                                                                        \
    }                                                                                                        \
    std::unique_ptr<::qt::Component> clone() const override {                                                \
        return std::make_unique<Type>(*this);                                                                \
    }                                                                                                        \
                                                                                                             \
  public:
