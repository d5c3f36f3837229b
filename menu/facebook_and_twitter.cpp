#include "menu/facebook_and_twitter.h"

#include "platform/android/package_manager.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"

namespace qt {

namespace {

constexpr const char* kTwitterApp = "com.twitter.android";
constexpr const char* kFacebookApp = "com.facebook.katana";

void openLink(const std::string& url) {
    engine().links.open(url, engine().log);
}

std::string setting(const char* key) {
    return engine().settings.text(key, "");
}

} // namespace

void FacebookAndTwitter::Twitter() {
    if (checkPackageAppIsPresent(kTwitterApp))
        openLink("twitter://user?user_id=" + setting("twitterUserId"));
    else
        openLink(setting("twitterProfileUrl"));
}

void FacebookAndTwitter::FacebookLike() {
    if (checkPackageAppIsPresent(kFacebookApp))
        openLink("fb://page/" + setting("facebookPageId"));
    else
        openLink(setting("facebookPageUrl"));
}

bool FacebookAndTwitter::checkPackageAppIsPresent(const std::string& package) {
    const auto packages = android::currentActivityPackageManager().getInstalledPackages(0);
    for (std::size_t i = 0; i < packages.size(); ++i)
        if (packages[i].packageName == package) return true;
    return false;
}

void FacebookAndTwitter::StartPackage(const std::string& package) {
    const auto intent = android::currentActivityPackageManager().getLaunchIntentForPackage(package);
    if (!intent) {
        engine().log.error("StartPackage: " + package + " has no launch activity");
        return;
    }
    android::startActivity(*intent);
}

void FacebookAndTwitter::inspect(Inspector& in) {
    in.op("Twitter", [this] { Twitter(); });
    in.op("FacebookLike", [this] { FacebookLike(); });
}

} // namespace qt
