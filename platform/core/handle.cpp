/*
 * Maps index and generation pairs to raw pointers through one growing table, and reuses freed
 * slots through a free list. A slot goes from reserve to bind to release; release raises its
 * generation, so ids given out earlier stop resolving even after the slot is reused. The table and
 * free list are shared without a lock, while the copy remap is kept per thread.
 */
#include "platform/core/handle.h"

#include <cassert>

namespace qt {
namespace {

struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
    bool inUse = false;
};

std::vector<Slot>& slots() {
    static std::vector<Slot> table(1); // slot 0 is never used
    return table;
}
std::vector<std::uint32_t>& freeList() {
    static std::vector<std::uint32_t> list;
    return list;
}
thread_local const std::unordered_map<std::uint32_t, HandleId>* activeRemap = nullptr;

} // namespace

HandleId HandleTable::reserve() {
    auto& table = slots();
    std::uint32_t index;
    if (!freeList().empty()) {
        index = freeList().back();
        freeList().pop_back();
    } else {
        index = std::uint32_t(table.size());
        table.emplace_back();
    }
    table[index].inUse = true;
    table[index].target = nullptr;
    return {index, table[index].generation};
}

void HandleTable::bind(HandleId id, void* target) {
    auto& table = slots();
    assert(id.index < table.size() && table[id.index].generation == id.generation);
    table[id.index].target = target;
}

HandleId HandleTable::acquire(void* target) {
    const HandleId id = reserve();
    bind(id, target);
    return id;
}

void HandleTable::release(HandleId id) {
    auto& table = slots();
    if (id.index == 0 || id.index >= table.size()) return;
    Slot& s = table[id.index];
    if (s.generation != id.generation || !s.inUse) return;
    s.target = nullptr;
    s.inUse = false;
    // Slot 5 at generation 1 moves to 2 here, so an old {5, 1} resolves to null and releasing it
    // again returns early.
    ++s.generation;
    freeList().push_back(id.index);
}

void* HandleTable::resolve(HandleId id) {
    const auto& table = slots();
    if (id.index == 0 || id.index >= table.size()) return nullptr;
    const Slot& s = table[id.index];
    return s.generation == id.generation ? s.target : nullptr;
}

HandleTable::RemapScope::RemapScope(const std::unordered_map<std::uint32_t, HandleId>& map)
    : previous_(activeRemap) {
    activeRemap = &map;
}
HandleTable::RemapScope::~RemapScope() {
    // Restores the outer map, so scopes can nest if they end in reverse order.
    activeRemap = previous_;
}

HandleId HandleTable::remapped(HandleId id) {
    // The map knows slots, not generations: an empty handle whose slot a part of the copied
    // hierarchy now holds must stay empty.
    if (!activeRemap || id.index == 0 || !resolve(id)) return id;
    auto it = activeRemap->find(id.index);
    // Targets outside the copied hierarchy are not in the map and keep their id.
    return it == activeRemap->end() ? id : it->second;
}

} // namespace qt
