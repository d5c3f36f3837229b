#include "platform/social/social_sdk.h"

namespace qt::social {

namespace {

// A platform without the social network: nothing is ever sent.
class AbsentSocialSdk : public SocialSdk {
  public:
    bool isInitialized() const override { return false; }
    void init(std::function<void()>) override {}
    void activateApp() override {}
    void logAppEvent(const std::string&, std::optional<float>, const Parameters&) override {}
};

AbsentSocialSdk absent;
SocialSdk* installedSdk = nullptr;

} // namespace

SocialSdk& sdk() {
    return installedSdk ? *installedSdk : absent;
}

void install(SocialSdk* installed) {
    installedSdk = installed;
}

} // namespace qt::social
