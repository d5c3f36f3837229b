#pragma once
// The local-notifications package's desktop stand-in. It keeps the app badge and the schedule
// in <data folder>/notifications.json (schedule_file.h) and, once initialised, watches the
// schedule on its own thread while the game runs: a due notification is shown (when a
// presenter is given), sets the app badge to its badge number and is moved on by its interval.
// Occurrences that fell due while the game was not running count as shown when it initialises
// (the phone's system would have shown them): they set the badge but are not put on screen.

#include "platform/notifications/presenter.h"
#include "platform/notifications/schedule_file.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace qt::notifications {

class DesktopNotifications : public NotificationManager {
  public:
    using Clock = std::function<double()>; // seconds since 1970, UTC

    struct Options {
        std::string dataDir; // empty: the package cannot initialise (nowhere to keep a schedule)
        bool watch = true;   // false: only deliverDue() shows due notifications (tests)
        std::chrono::milliseconds poll{1000};
        Clock clock; // empty: the system clock
    };

    // `presenter` may be null.
    DesktopNotifications(Options options, Log& log, std::unique_ptr<Presenter> presenter);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    bool initialize(const InitOptions& options) override;
    int appBadgeNumber() const override;
    void setAppBadgeNumber(int number) override;
    void scheduleRepeating(const RepeatingNotification& notification) override;

    // Shows every occurrence due now; returns how many. Any thread.
    int deliverDue();
    NotificationState state() const;
    const std::string& path() const { return path_; }

  private:
    double now() const;
    // Moves every due notification past `time`; collects those to show. Under the lock.
    bool advanceDue(double time, std::vector<RepeatingNotification>* toShow);
    void watch();

    const Options options_;
    const std::string path_;
    Log& log_;
    std::unique_ptr<Presenter> presenter_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    NotificationState state_;
    bool initialized_ = false;
    bool stopping_ = false;
    std::thread watcher_;
};

} // namespace qt::notifications
