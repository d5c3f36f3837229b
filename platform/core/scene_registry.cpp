/*
 * Maps scenes between build index, name and builder by linear search over a small list.
 */
#include "platform/core/scene_registry.h"

#include <algorithm>

namespace qt {

// Keeps both index and name unique: with 0 \"Menu\" and 1 \"Game\" present, adding 1 \"Menu\"
// removes both before the new entry goes in.
void SceneRegistry::add(int buildIndex, const std::string& name, Builder builder) {
    auto same = [&](const Entry& e) { return e.index == buildIndex || e.name == name; };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), same), entries_.end());
    entries_.push_back({buildIndex, name, std::move(builder)});
}

// The pointer leads into entries_, so a later add may invalidate it.
const SceneRegistry::Builder* SceneRegistry::builder(int buildIndex) const {
    for (const Entry& e : entries_)
        if (e.index == buildIndex) return &e.builder;
    return nullptr;
}

int SceneRegistry::indexOf(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.index;
    return -1;
}

std::string SceneRegistry::nameOf(int buildIndex) const {
    for (const Entry& e : entries_)
        if (e.index == buildIndex) return e.name;
    return "";
}

} // namespace qt
