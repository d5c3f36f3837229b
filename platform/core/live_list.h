#pragma once
// Every live instance of a built-in component kind, so that its subsystem walks a list each
// frame instead of searching the scene (and allocating) for them.
//
//   class Animator : public Component, public LiveList<Animator> { ... };
//   for (Animator* a : Animator::live()) ...

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qt {

template <class T> class LiveList {
    using Items = std::vector<LiveList*>;

  public:
    // Construction order; includes components of templates and of inactive objects.
    // The list must not change while it is walked (no creating or destroying T in the loop).
    class View {
      public:
        class Iterator {
          public:
            explicit Iterator(typename Items::const_iterator at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(*at_); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator==(const Iterator&) const = default;

          private:
            typename Items::const_iterator at_;
        };
        Iterator begin() const { return Iterator(items().begin()); }
        Iterator end() const { return Iterator(items().end()); }
        std::size_t size() const { return items().size(); }
        T* operator[](std::size_t i) const { return static_cast<T*>(items()[i]); }
    };
    static View live() { return {}; }

  protected:
    // Registered as the base, never cast while only partly built (the sanitizers check that).
    LiveList() { items().push_back(this); }
    LiveList(const LiveList&) : LiveList() {}
    LiveList& operator=(const LiveList&) { return *this; }
    ~LiveList() {
        Items& all = items();
        all.erase(std::find(all.begin(), all.end(), this));
    }

  private:
    static Items& items() {
        static Items list;
        return list;
    }
};

} // namespace qt
