#include "platform/notifications/notifications.h"

namespace qt::notifications {

namespace {

// A platform without local notifications: initialising fails, so nothing is scheduled.
class AbsentNotifications : public NotificationManager {
  public:
    bool initialize(const InitOptions&) override { return false; }
    int appBadgeNumber() const override { return 0; }
    void setAppBadgeNumber(int) override {}
    void scheduleRepeating(const RepeatingNotification&) override {}
};

AbsentNotifications absent;
NotificationManager* installedManager = nullptr;

} // namespace

NotificationManager& manager() {
    return installedManager ? *installedManager : absent;
}

void install(NotificationManager* installed) {
    installedManager = installed;
}

} // namespace qt::notifications
