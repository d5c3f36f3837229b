/*
 * Opens the social pages from menu controls, by an in-app link when the app's package is installed
 * and by a web address otherwise. Both controls take the same path: the package check, then
 * openWith, which builds the link from a setting and hands it to the engine's link opener.
 * Launching a package directly is a separate call that neither control uses.
 */
#include "menu/facebook_and_twitter.h"

#include "platform/android/package_manager.h"
#include "platform/core/engine.h"
#include "platform/core/link_opener.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/settings.h"

namespace qt {

namespace {

constexpr const char* kTwitterApp = "com.twitter.android";
constexpr const char* kFacebookApp = "com.facebook.katana";

// A link made of a setting; an unset one is logged, not opened.
void openWith(const std::string& prefix, const char* key) {
    const std::string value = engine().settings.text(key, "");
    if (value.empty()) {
        engine().log.error(std::string("social link: the setting ") + key + " is not set");
        return;
    }
    engine().links.open(prefix + value, engine().log);
}

} // namespace

void FacebookAndTwitter::Twitter() {
    if (checkPackageAppIsPresent(kTwitterApp))
        openWith("twitter://user?user_id=", "twitterUserId");
    else
        openWith("", "twitterProfileUrl");
}

void FacebookAndTwitter::FacebookLike() {
    if (checkPackageAppIsPresent(kFacebookApp))
        openWith("fb://page/", "facebookPageId");
    else
        openWith("", "facebookPageUrl");
}

// Matches the whole name, case included. An empty package list gives false, which sends both
// controls to their web address.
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

// The table is static because the returned span only points at it and must outlive the call.
std::span<const Operation> FacebookAndTwitter::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&FacebookAndTwitter::Twitter>("Twitter"),
        operation<&FacebookAndTwitter::FacebookLike>("FacebookLike"),
    };
    return kOperations;
}

} // namespace qt
