/*
 * Binary search by creation index.
 */
#include "platform/core/new_objects.h"

#include "platform/core/engine.h"

#include <algorithm>

namespace qt {

std::span<Object* const> NewObjects::since(const Engine& engine) {
    const std::vector<Object*>& all = engine.objects(); // in creation order
    // With seen_ 7 and indices 3, 7, 9 the span starts at 9.
    const auto first = std::partition_point(all.begin(), all.end(),
                                            [this](const Object* o) { return o->creationIndex() <= seen_; });
    // The newest object may since have been destroyed; max keeps seen_ from falling.
    if (!all.empty()) seen_ = std::max(seen_, all.back()->creationIndex());
    return {first, all.end()};
}

} // namespace qt
