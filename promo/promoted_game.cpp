/*
 * Puts one package-name check in front of both the package manager query and the store link: a
 * malformed id is logged and ends in false or in no action.
 */
#include "promo/promoted_game.h"

#include "platform/android/package_manager.h"
#include "platform/android/package_name.h"
#include "platform/core/engine.h"
#include "platform/core/link_opener.h"
#include "platform/core/log.h"

namespace qt {

bool isGameInstalled(const std::string& bundleID) {
    if (!android::isPackageName(bundleID)) {
        engine().log.info("exceptionnot a package name: \"" + bundleID + "\"");
        return false;
    }
    return android::currentActivityPackageManager().getLaunchIntentForPackage(bundleID).has_value();
}

void openStorePage(const std::string& pckgName) {
    if (!android::isPackageName(pckgName)) {
        engine().log.error("store page: not a package name: \"" + pckgName + "\"; nothing opened");
        return;
    }
    // The id enters the query unescaped, which relies on the check above.
    engine().links.open("market://details?id=" + pckgName, engine().log);
}

} // namespace qt
