#pragma once
// The desktop stand-in's record of the app badge and its scheduled notifications, kept as
// <data folder>/notifications.json:
//   {"badge": 0, "scheduled": [{"id": 2, "title": "...", "text": "...", "userData": {...},
//     "profile": "default", "badgeNumber": 1, "intervalSeconds": 86400, "nextDue": 1798070400.0}]}
// Times are seconds since 1970 (UTC).

#include "platform/notifications/notifications.h"

#include <optional>
#include <string>
#include <vector>

namespace qt {
class Log;
}

namespace qt::notifications {

struct Scheduled {
    RepeatingNotification notification;
    double nextDue = 0; // when it shows next
};

struct NotificationState {
    int badge = 0;
    std::vector<Scheduled> scheduled;
};

std::string toJson(const NotificationState& state);
// nullopt when `text` is not such a record.
std::optional<NotificationState> parseNotificationState(const std::string& text);

// A missing file is an empty state. A file that is not a record is kept aside as
// <path>.corrupt (with a log line) and the state starts empty.
NotificationState loadNotificationState(const std::string& path, Log& log);
// False (with a log line) when the file could not be written; the state lives on in memory.
bool saveNotificationState(const std::string& path, const NotificationState& state, Log& log);

} // namespace qt::notifications
