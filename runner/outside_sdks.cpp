#include "runner/outside_sdks.h"

#include "platform/ads/stand_in.h"
#include "platform/core/engine.h"
#include "platform/core/reachability.h"
#include "platform/core/settings.h"
#include "platform/messaging/inbox_messaging.h"
#include "platform/notifications/desktop_notifications.h"
#include "platform/social/analytics_file.h"

namespace qt::runner {

namespace {

messaging::InboxMessaging::Options messagingOptions(const Engine& engine) {
    messaging::InboxMessaging::Options options;
    options.dataDir = engine.dataDir();
    // What the stand-in's prerequisite check reports (0 available, 1..7 the SDK's other statuses).
    const int status = int(engine.settings.number("messagingDependencyStatus", 0));
    // The range is checked before the cast so that no number outside the enum's statuses gets
    // through: 3 becomes status 3, while 9 or -1 becomes UnavailableOther.
    options.status = status >= 0 && status <= 7 ? messaging::DependencyStatus(status)
                                                : messaging::DependencyStatus::UnavailableOther;
    return options;
}

notifications::DesktopNotifications::Options notificationOptions(const Engine& engine) {
    notifications::DesktopNotifications::Options options;
    options.dataDir = engine.dataDir();
    return options;
}

// Banners are kept beside the schedule; without a data folder notifications go without them.
std::unique_ptr<notifications::BannerCache> bannerCache(Engine& engine) {
    // Without this check the cache path would become /notificationbanner at the root of the file
    // system.
    if (engine.dataDir().empty()) return nullptr;
    return std::make_unique<notifications::BannerCache>(
        engine.dataDir() + "/notificationbanner",
        net::trustFromSetting(engine.settings.text("contentCaFile", ""), engine.log), engine.log);
}

} // namespace

struct OutsideSdks::StandIns {
    social::AnalyticsFile social;
    messaging::InboxMessaging messaging;
    notifications::DesktopNotifications notifications;

    explicit StandIns(Engine& e)
        : social(e.dataDir(), e.mainThread, e.log), messaging(messagingOptions(e), e.mainThread, e.log),
          notifications(notificationOptions(e), e.log,
                        notifications::desktopPresenter(e.log, bannerCache(e))) {}
};

OutsideSdks::OutsideSdks(Engine& engine) : standIns_(std::make_unique<StandIns>(engine)) {
    // The install calls take plain addresses; ownership stays with standIns_.
    social::install(&standIns_->social);
    messaging::install(&standIns_->messaging);
    notifications::install(&standIns_->notifications);
    // The script commands that drive the stand-ins.
    addNetCommand(engine.scriptHooks);
    ads::addScriptCommands(engine.scriptHooks);
}

OutsideSdks::~OutsideSdks() {
    // Uninstalling comes first, in reverse order of installing: this body runs before standIns_ is
    // destroyed, so no installed pointer is left to a dead object.
    notifications::install(nullptr);
    messaging::install(nullptr);
    social::install(nullptr);
}

} // namespace qt::runner
