#pragma once
// Every live instance of a built-in component kind in one engine, so that its subsystem walks a
// list each frame instead of searching the scene (and allocating) for them.
//
//   class Animator : public Component, public LiveList<Animator> { ... };
//   for (Animator* a : engine.live<Animator>()) ...
//
// The engine enters a component in its list when the component is added to an object (or
// copied) and takes it out just before its memory goes, so a list holds only its own engine's
// components, in creation order, including those of templates and of inactive objects.

#include <algorithm>
#include <memory>
#include <vector>

namespace qt {

class Engine;

// The lists of one engine, one per component kind, made when first asked for.
class LiveLists {
  public:
    template <class T> std::vector<T*>& of() {
        for (const auto& list : lists_)
            if (list->kind == &kindKey<T>) return static_cast<List<T>&>(*list).items;
        lists_.push_back(std::make_unique<List<T>>());
        return static_cast<List<T>&>(*lists_.back()).items;
    }

  private:
    struct Base {
        explicit Base(const void* k) : kind(k) {}
        virtual ~Base() = default;
        const void* kind;
    };
    template <class T> struct List : Base {
        List() : Base(&kindKey<T>) {}
        std::vector<T*> items;
    };
    template <class T> static constexpr char kindKey = 0; // its address names the kind
    std::vector<std::unique_ptr<Base>> lists_;
};

// What the engine sees of a listed component.
class LiveListEntry {
  public:
    virtual ~LiveListEntry() = default;

  private:
    friend class Engine;
    virtual void enterList(LiveLists& lists) = 0;
    virtual void leaveList(LiveLists& lists) = 0;
};

template <class T> class LiveList : public LiveListEntry {
  private:
    void enterList(LiveLists& lists) override { lists.of<T>().push_back(self()); }
    void leaveList(LiveLists& lists) override {
        std::vector<T*>& items = lists.of<T>();
        if (auto it = std::find(items.begin(), items.end(), self()); it != items.end()) items.erase(it);
    }
    T* self() { return static_cast<T*>(this); }
};

} // namespace qt
