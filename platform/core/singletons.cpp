/*
 * Stores one entry per manager class, keyed by an address, with a handle to its live instance.
 * Clearing a manager empties the handle but leaves the entry, so the order of the list holds.
 */
#include "platform/core/singletons.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"

#include <utility>

namespace qt {

// The reference is good until another class is added, as the vector may then move its entries.
SingletonEntry& Singletons::place(const void* kind, const char* className) {
    if (SingletonEntry* e = entryOf(kind)) return *e;
    entries_.push_back({kind, className, Handle<Component>()});
    return entries_.back();
}

SingletonEntry* Singletons::entryOf(const void* kind) {
    // as_const selects the const overload; without it this would call itself forever.
    return const_cast<SingletonEntry*>(std::as_const(*this).entryOf(kind));
}

const SingletonEntry* Singletons::entryOf(const void* kind) const {
    for (const SingletonEntry& e : entries_)
        if (e.kind == kind) return &e;
    return nullptr;
}

Component* Singletons::find(const std::string& className) const {
    for (const SingletonEntry& e : entries_)
        if (e.className == className) return e.live.get();
    return nullptr;
}

Singletons* runningSingletons() {
    return Engine::exists() ? &Engine::current().singletons : nullptr;
}

Singletons& singletonsOf(const Component& component) {
    return component.object().engine().singletons;
}

} // namespace qt
