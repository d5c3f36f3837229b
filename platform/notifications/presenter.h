#pragma once
// Puts a due notification on the desktop's screen. The stand-in calls it on its watcher thread.

#include "platform/notifications/notifications.h"

#include <memory>

namespace qt {
class Log;
}

namespace qt::notifications {

class Presenter {
  public:
    virtual ~Presenter() = default;
    virtual void show(const RepeatingNotification& notification) = 0;
};

// The desktop's notification service (libnotify) when a session bus is there; else nullptr,
// and due notifications only set the badge.
std::unique_ptr<Presenter> desktopPresenter(Log& log);

} // namespace qt::notifications
