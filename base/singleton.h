#pragma once
// How managers find each other: each class keeps a static `instance` handle, which reads
// empty once its object is gone.
//  - Scene singletons assign `instance` themselves (the last one created or started wins).
//  - Persistent singletons claim it only while no live instance exists.

#include "platform/core/object.h"

#include <cassert>

namespace qt {

// True when `self` became the instance.
template <class T> bool claimIfNoLiveInstance(T* self) {
    if (T::instance) return false;
    T::instance = Handle<T>(self);
    return true;
}

// A manager the scene always holds; its absence is a scene-building error.
template <class T> T& instanceOf() {
    T* t = T::instance.get();
    assert(t && "the scene lacks this manager");
    return *t;
}

} // namespace qt
