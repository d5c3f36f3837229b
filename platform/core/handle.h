#pragma once
// Generation-counted references between objects and components: a handle to something
// destroyed reads as empty instead of dangling.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace qt {

class Object;
class Component;

struct HandleId {
    std::uint32_t index = 0; // 0 is never a live slot
    std::uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

// Process-wide slot table for objects and components.
class HandleTable {
  public:
    static HandleId acquire(void* target);
    static void release(HandleId id);
    static void* resolve(HandleId id);
    // Reserves a slot that resolves to nothing until bind (used by copying to remap ahead).
    static HandleId reserve();
    static void bind(HandleId id, void* target);

    // While a copy runs, handles copied inside it are redirected from originals to copies.
    class RemapScope {
      public:
        explicit RemapScope(const std::unordered_map<std::uint32_t, HandleId>& map);
        ~RemapScope();
        RemapScope(const RemapScope&) = delete;
        RemapScope& operator=(const RemapScope&) = delete;

      private:
        const std::unordered_map<std::uint32_t, HandleId>* previous_;
    };
    static HandleId remapped(HandleId id);
};

template <class T> class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target); // defined in object.h once Object and Component are complete
    Handle(const Handle& other) : id_(HandleTable::remapped(other.id_)) {}
    Handle& operator=(const Handle& other) {
        id_ = HandleTable::remapped(other.id_);
        return *this;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : id_(HandleTable::remapped(other.id())) {}

    // Slots hold Object* or Component* (as void*); derived types are reached from those.
    T* get() const {
        void* p = HandleTable::resolve(id_);
        if constexpr (std::is_same_v<T, Object>)
            return static_cast<Object*>(p);
        else
            return static_cast<T*>(static_cast<Component*>(p));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    HandleId id() const { return id_; }
    static Handle fromId(HandleId id) {
        Handle h;
        h.id_ = id;
        return h;
    }

  private:
    HandleId id_;
};

} // namespace qt
