#pragma once
// The device's package manager as the game asks it: which apps are installed and the intent
// that launches one. The stand-in's installed apps are the "installedPackages" setting (an
// array of package ids, default none), read afresh on every query as a device answers afresh.
//
//   android::PackageManager pm = android::currentActivityPackageManager();
//   for (const android::PackageInfo& p : pm.getInstalledPackages(0)) ...
//   if (auto intent = pm.getLaunchIntentForPackage("com.twitter.android")) android::startActivity(*intent);

#include "platform/android/intent.h"

#include <optional>
#include <string>
#include <vector>

namespace qt {
class Engine;
}

namespace qt::android {

struct PackageInfo {
    std::string packageName;
};

class PackageManager {
  public:
    explicit PackageManager(Engine& engine) : engine_(engine) {}
    // `flags` as the platform's query flags; the stand-in has none to honour.
    std::vector<PackageInfo> getInstalledPackages(int flags) const;
    // Empty when no installed package has this exact name.
    std::optional<Intent> getLaunchIntentForPackage(const std::string& packageName) const;

  private:
    Engine& engine_;
};

// The package manager of the activity that hosts the game.
PackageManager currentActivityPackageManager();

} // namespace qt::android
