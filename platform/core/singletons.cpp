#include "platform/core/singletons.h"

namespace qt {
namespace {
std::vector<SingletonEntry>& registry() {
    static std::vector<SingletonEntry> entries;
    return entries;
}
} // namespace

bool Singletons::add(std::string className, std::function<Component*()> live) {
    registry().push_back({std::move(className), std::move(live)});
    return true;
}

const std::vector<SingletonEntry>& Singletons::all() {
    return registry();
}

Component* Singletons::find(const std::string& className) {
    for (const SingletonEntry& e : registry())
        if (e.className == className) return e.live();
    return nullptr;
}

} // namespace qt
