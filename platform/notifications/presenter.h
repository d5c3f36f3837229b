#pragma once
// Puts a due notification on the desktop's screen. The stand-in calls it on its watcher thread.

#include "platform/notifications/banner_cache.h"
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
// and due notifications only set the badge. The banner named by a notification's "image_url"
// comes through `banners` (none: shown without it).
std::unique_ptr<Presenter> desktopPresenter(Log& log, std::unique_ptr<BannerCache> banners);

} // namespace qt::notifications
