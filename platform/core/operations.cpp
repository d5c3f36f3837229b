/*
 * Finds a component's operation by a linear scan of its table and calls it; the base table is
 * empty.
 */
#include "platform/core/operations.h"

namespace qt {

std::span<const Operation> Component::operations() const {
    return {};
}

// With two entries of one name, the first in the table wins.
const Operation* findOperation(const Component& target, std::string_view name) {
    for (const Operation& op : target.operations())
        if (op.name == name) return &op;
    return nullptr;
}

bool invokeOperation(Component& target, std::string_view name, const int* arg) {
    const Operation* op = findOperation(target, name);
    if (!op) return false;
    op->invoke(target, op->takesArgument && arg ? *arg : 0, op->bound);
    return true;
}

} // namespace qt
