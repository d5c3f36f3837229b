#pragma once
// The managers of one engine, each the live instance of its class, listed so that dumps and the
// runner's `call`/`set` can reach it by class name. Game code reaches its own through a static
// `instance` slot that reads the running engine's list:
//
//   class GameUI : public Behaviour { public: static inline Instance<GameUI> instance; ... };
//   void GameUI::awake() { instance = this; } // the manager of this object's engine
//   if (GameUI* hud = GameUI::instance.get()) ...

#include "platform/core/handle.h"

#include <string>
#include <vector>

namespace qt {

class Component;

struct SingletonEntry {
    const void* kind; // names the class (see kindKey)
    std::string className;
    Handle<Component> live; // empty once the instance is gone
};

class Singletons {
  public:
    // `instance` becomes the manager of its class (nullptr: none); the first of a class sets its
    // place in the list.
    template <class T> void set(T* instance) { place(&kindKey<T>, instance->T::typeName()).live = instance; }
    template <class T> void clear() {
        if (SingletonEntry* e = entryOf(&kindKey<T>)) e->live = Handle<Component>();
    }
    template <class T> T* get() const {
        const SingletonEntry* e = entryOf(&kindKey<T>);
        return e ? static_cast<T*>(e->live.get()) : nullptr;
    }
    Component* find(const std::string& className) const; // the live instance, or nullptr
    // Every class that has had a manager, in the order they first had one.
    const std::vector<SingletonEntry>& all() const { return entries_; }

  private:
    template <class T> static constexpr char kindKey = 0; // its address names the class
    SingletonEntry& place(const void* kind, const char* className);
    SingletonEntry* entryOf(const void* kind);
    const SingletonEntry* entryOf(const void* kind) const;
    std::vector<SingletonEntry> entries_;
};

// The managers of the running engine (nullptr when none runs), and of a component's engine.
Singletons* runningSingletons();
Singletons& singletonsOf(const Component& component);

// A manager class's static `instance`: a name for its entry in the running engine's list (an
// engine's objects only ever see that engine's managers). Holds nothing itself.
template <class T> class Instance {
  public:
    // Sets the manager of `self`'s engine; nullptr clears the running engine's.
    Instance& operator=(T* self) {
        if (self)
            singletonsOf(*self).set(self);
        else if (Singletons* s = runningSingletons())
            s->clear<T>();
        return *this;
    }
    Instance& operator=(const Handle<T>& self) { return *this = self.get(); }
    T* get() const {
        const Singletons* s = runningSingletons();
        return s ? s->get<T>() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator Handle<T>() const { return Handle<T>(get()); }
};

} // namespace qt
