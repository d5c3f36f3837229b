#pragma once
// The menu's social controls: the maker's Twitter profile and Facebook page, in the social app
// when it is installed, else in the browser. The ids and addresses are settings
// ("twitterUserId", "twitterProfileUrl", "facebookPageId", "facebookPageUrl").

#include "platform/core/behaviour.h"

#include <string>

namespace qt {

class FacebookAndTwitter : public Behaviour {
    QT_COMPONENT(FacebookAndTwitter)
    std::span<const Operation> operations() const override;

    void Twitter();
    void FacebookLike();
    // Asks the package manager anew every time: nothing is cached.
    bool checkPackageAppIsPresent(const std::string& package);
    // Starts the app's launch activity; a package without one is logged and left alone.
    void StartPackage(const std::string& package);
};

} // namespace qt
