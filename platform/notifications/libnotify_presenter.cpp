/*
 * Shows notifications through libnotify, provided the environment points to a session bus;
 * otherwise the factory returns no presenter at all. The presenter sets itself up in stages on the
 * first show: the function table, then the app name, then the notification itself. Each stage that
 * succeeded is remembered and one that failed is tried again at the next show.
 */
#include "platform/core/log.h"
#include "platform/notifications/libnotify_library.h"
#include "platform/notifications/presenter.h"

#include <cstdlib>
#include <filesystem>

namespace qt::notifications {

namespace {

// libnotify would otherwise try to start a bus of its own.
bool sessionBusPresent() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

class LibnotifyPresenter : public Presenter {
  public:
    LibnotifyPresenter(Log& log, std::unique_ptr<BannerCache> banners)
        : log_(log), banners_(std::move(banners)) {}
    ~LibnotifyPresenter() override {
        // True only after a successful notify_init, which also means that lib_ is set.
        if (initialised_) lib_->notify_uninit();
    }

    // The library, the app name and the first show come on the watcher thread, which makes every call.
    void show(const RepeatingNotification& n) override {
        std::string missing;
        if (!lib_ && !(lib_ = notify::load(missing))) {
            log_.error("notifications: nothing is shown (" + missing + ")");
            return;
        }
        const notify::Library& lib = *lib_;
        if (!initialised_ && !(initialised_ = lib.notify_init("Quarry Trail"))) {
            log_.error("notifications: the desktop's notification service cannot be reached");
            return;
        }
        NotifyNotification* shown = lib.notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
        const auto banner = n.userData.find("image_url");
        // The picture must be attached before the notification is shown. Fetching it can block
        // this thread, and an empty file name just leaves the hint out. The new string variant is
        // floating, so the hint takes it over and nothing is released here.
        if (banners_ && banner != n.userData.end())
            if (const std::string file = banners_->localFile(banner->second); !file.empty())
                lib.notify_notification_set_hint(shown, "image-path", lib.g_variant_new_string(file.c_str()));
        GError* error = nullptr;
        if (!lib.notify_notification_show(shown, &error)) {
            log_.error(std::string("notifications: showing failed (") + (error ? error->message : "unknown") +
                       ")");
            if (error) lib.g_error_free(error);
        }
        // Drops our own reference on both outcomes; a notification already on screen does not
        // depend on it.
        lib.g_object_unref(shown);
    }

  private:
    Log& log_;
    std::unique_ptr<BannerCache> banners_;
    const notify::Library* lib_ = nullptr;
    bool initialised_ = false;
};

} // namespace

std::unique_ptr<Presenter> desktopPresenter(Log& log, std::unique_ptr<BannerCache> banners) {
    if (!sessionBusPresent()) {
        log.info("notifications: no session bus; due notifications only set the app badge");
        return nullptr;
    }
    return std::make_unique<LibnotifyPresenter>(log, std::move(banners));
}

} // namespace qt::notifications
