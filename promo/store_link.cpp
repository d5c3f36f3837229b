/*
 * Turns a tap into openStorePage: operations() exposes OnClick by name, and pckgName is read at
 * the tap, so a later change applies.
 */
#include "promo/store_link.h"

#include "platform/core/inspector.h"
#include "platform/core/operations.h"
#include "promo/promoted_game.h"

namespace qt {

void StoreLink::OnClick() {
    openStorePage(pckgName);
}

void StoreLink::inspect(Inspector& in) {
    in.field("pckgName", pckgName);
}

std::span<const Operation> StoreLink::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&StoreLink::OnClick>("OnClick"),
    };
    return kOperations;
}

} // namespace qt
