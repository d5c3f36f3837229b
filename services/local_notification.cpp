#include "services/local_notification.h"

#include "base/pref_keys.h"
#include "base/singleton.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/prefs.h"
#include "platform/net/content_server.h"
#include "platform/notifications/notifications.h"

namespace qt {

int secondsOf(State1 choice) {
    switch (choice) {
    case State1::thirtyMinutes:
        return 1800;
    case State1::twoMinute:
        return 120;
    case State1::fiveMinute:
        return 300;
    }
    return 0;
}

int secondsOf(State2 choice) {
    switch (choice) {
    case State2::oneDay:
        return 86400;
    case State2::oneMinute:
        return 60;
    case State2::fiveMinute:
        return 300;
    }
    return 0;
}

std::string notificationBannerAddress(const std::string& serverBase, const std::string& packageId) {
    return serverBase + "/games/android/notificationbanner/" + packageId + ".webp";
}

void LocalNotification::start() {
    if (!claimIfNoLiveInstance(this)) {
        engine().destroy(&object());
        return;
    }
    engine().dontDestroyOnLoad(&object());
    startRoutine(InitializingNotification());
}

Routine LocalNotification::InitializingNotification() {
    co_await wait::seconds(0.5f);
    Initialize();
}

void LocalNotification::Initialize() {
    // 1. the banner, as the only user data; only ever over HTTPS (a banner fetched in the clear could
    // be swapped on the way), and left out when the server setting is not an https address
    std::map<std::string, std::string> userData;
    if (const auto server = net::contentServer(engine().settings, engine().log))
        userData["image_url"] = notificationBannerAddress(*server, app::kPackageName);
    // 2. the package
    notifications::NotificationManager& manager = notifications::manager();
    const bool ok = manager.initialize(
        {.handleReceivedNotifications = true, .firstNotificationId = 0, .incrementalIds = false});
    // 3-4. a badge of 1 (left by a shown notification) postpones the scheduling to a later start
    if (manager.appBadgeNumber() == 1) {
        manager.setAppBadgeNumber(0);
        return;
    }
    manager.setAppBadgeNumber(0);
    // 5. once per installation
    Prefs& prefs = engine().prefs;
    if (!ok || prefs.get(keys::kNotificationScheduled) != 0) return;
    // 6-8.
    manager.scheduleRepeating({.firstTriggerSeconds = double(secondsOf(firstTriggerInSecond)),
                               .intervalSeconds = double(secondsOf(intervalSeconds)),
                               .title = notificationTitle,
                               .text = notificationText,
                               .id = ScheduledNotificationId,
                               .userData = userData,
                               .profile = profileName,
                               .badgeNumber = 1,
                               .buttons = {}});
    prefs.set(keys::kNotificationScheduled, 1);
}

// The two choices show as their enumeration values.
void LocalNotification::inspect(Inspector& in) {
    in.field("notificationTitle", notificationTitle);
    in.field("notificationText", notificationText);
    int first = int(firstTriggerInSecond);
    in.field("firstTriggerInSecond", first);
    firstTriggerInSecond = State1(first);
    int interval = int(intervalSeconds);
    in.field("intervalSeconds", interval);
    intervalSeconds = State2(interval);
    in.field("profileName", profileName);
}

} // namespace qt
