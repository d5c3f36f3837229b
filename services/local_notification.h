#pragma once
// Schedules, once per installation, a repeating local notification that invites the player
// back (title, text, a banner from the content server, app badge 1), and clears the app badge
// at every start. A persistent singleton.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

#include <string>

namespace qt {

// Delay of the first notification.
enum class State1 { thirtyMinutes = 0, twoMinute = 1, fiveMinute = 2 };
// Interval of the repetitions.
enum class State2 { oneDay = 0, oneMinute = 1, fiveMinute = 2 };

// Seconds of each choice; any other value gives 0.
int secondsOf(State1 choice);
int secondsOf(State2 choice);

// <content server base>/games/android/notificationbanner/<packageId>.webp
std::string notificationBannerAddress(const std::string& serverBase, const std::string& packageId);

class LocalNotification : public Behaviour {
    QT_COMPONENT(LocalNotification)
    static inline Instance<LocalNotification> instance;
    std::string notificationTitle; // set by the scene
    std::string notificationText;  // set by the scene
    State1 firstTriggerInSecond = State1::thirtyMinutes;
    State2 intervalSeconds = State2::oneDay;
    std::string profileName = "default";

    static constexpr int ScheduledNotificationId = 2;
    static constexpr int LocalNotificationId = 1; // used by no operation

    void start() override;
    void inspect(Inspector& in) override;

    Routine InitializingNotification();
    void Initialize();
};

} // namespace qt
