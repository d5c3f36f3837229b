#pragma once
// The local-notifications package as the game sees it: one shared manager with the app badge
// and repeating notifications. On a phone the package's own manager fills this; on the desktop
// the run installs the stand-in of desktop_notifications.h. Main thread only.

#include <map>
#include <string>
#include <vector>

namespace qt::notifications {

struct InitOptions {
    bool handleReceivedNotifications = true;
    int firstNotificationId = 0;
    bool incrementalIds = false;
};

struct RepeatingNotification {
    double firstTriggerSeconds = 0; // from the moment it is scheduled
    double intervalSeconds = 0;     // 0 or less: shown once
    std::string title;
    std::string text;
    int id = 0; // scheduling an id again replaces the earlier one
    std::map<std::string, std::string> userData;
    std::string profile;
    int badgeNumber = 0; // the app badge once it is shown
    std::vector<std::string> buttons;
};

class NotificationManager {
  public:
    virtual ~NotificationManager() = default;
    virtual bool initialize(const InitOptions& options) = 0;
    virtual int appBadgeNumber() const = 0;
    virtual void setAppBadgeNumber(int number) = 0;
    virtual void scheduleRepeating(const RepeatingNotification& notification) = 0;
};

// The manager the run installed; without one, a package that never initialises.
NotificationManager& manager();
// Not owned; nullptr uninstalls.
void install(NotificationManager* installed);

} // namespace qt::notifications
