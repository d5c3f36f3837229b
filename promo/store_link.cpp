/*
 * A tap hands the stored id to openStorePage(), which refuses a malformed one.
 */
#include "promo/store_link.h"

#include "platform/core/inspector.h"
#include "promo/promoted_game.h"

namespace qt {

void StoreLink::OnClick() {
    openStorePage(pckgName);
}

void StoreLink::inspect(Inspector& in) {
    in.field("pckgName", pckgName);
    in.op("OnClick", [this] { OnClick(); });
}

} // namespace qt
