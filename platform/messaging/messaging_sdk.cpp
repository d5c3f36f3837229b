/*
 * Keeps one process-wide pointer to the messaging SDK in use, which install() sets and sdk()
 * reads. While nothing is installed, sdk() hands out an inert object, so callers get a usable
 * reference and need no null test.
 */
#include "platform/messaging/messaging_sdk.h"

namespace qt::messaging {

namespace {

// A platform without the messaging service: the check never answers, nothing arrives.
class AbsentMessagingSdk : public MessagingSdk {
  public:
    void checkAndFixDependencies(StatusHandler) override {}
    void setAnalyticsCollectionEnabled(bool) override {}
    void subscribeTokenReceived(TokenHandler) override {}
    void subscribeMessageReceived(MessageHandler) override {}
};

AbsentMessagingSdk absent;
MessagingSdk* installedSdk = nullptr;

} // namespace

const char* statusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as 9 cast to the type.
    return "UnavailableOther";
}

MessagingSdk& sdk() {
    // Chosen anew on each call: a reference taken before install() still points at the earlier
    // SDK.
    return installedSdk ? *installedSdk : absent;
}

void install(MessagingSdk* installed) {
    installedSdk = installed;
}

} // namespace qt::messaging
