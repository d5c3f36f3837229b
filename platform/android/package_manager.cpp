/*
 * Answers package queries from a setting of the engine, and looks up launch intents in that same
 * list so the two agree.
 */
#include "platform/android/package_manager.h"

#include "platform/core/engine.h"
#include "platform/core/settings.h"

#include <algorithm>

namespace qt::android {

std::vector<PackageInfo> PackageManager::getInstalledPackages(int) const {
    std::vector<PackageInfo> out;
    for (std::string& name : engine_.settings.textList("installedPackages", engine_.log))
        out.push_back({std::move(name)});
    return out;
}

std::optional<Intent> PackageManager::getLaunchIntentForPackage(const std::string& packageName) const {
    const auto installed = getInstalledPackages(0);
    // The whole name must match, case included: "com.a" does not find "com.a.b".
    const bool found = std::any_of(installed.begin(), installed.end(),
                                   [&](const PackageInfo& p) { return p.packageName == packageName; });
    if (!found) return std::nullopt;
    return Intent{Intent::kActionMain, packageName};
}

// Goes straight to the current engine, so no Activity needs to exist.
PackageManager currentActivityPackageManager() {
    return PackageManager(Engine::current());
}

} // namespace qt::android
