/*
 * Keeps the badge and schedule in state_, guarded by mutex_ because the game's calls and the
 * watcher thread share it. initialize() moves past what fell due earlier, then starts watch(),
 * which calls deliverDue() once per poll; that collects due notifications through advanceDue() and
 * gives them to the presenter. Saving happens under the lock, so the file follows the order of the
 * changes.
 */
#include "platform/notifications/desktop_notifications.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace qt::notifications {

DesktopNotifications::DesktopNotifications(Options options, Log& log, std::unique_ptr<Presenter> presenter)
    : options_(std::move(options)),
      path_(options_.dataDir.empty() ? std::string() : options_.dataDir + "/notifications.json"), log_(log),
      presenter_(std::move(presenter)), state_(loadNotificationState(path_, log_)) {}

DesktopNotifications::~DesktopNotifications() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a deliverDue() in progress, presenter call included, because the thread uses
    // members that are destroyed next.
    if (watcher_.joinable()) watcher_.join();
}

double DesktopNotifications::now() const {
    if (options_.clock) return options_.clock();
    using namespace std::chrono;
    // Wall-clock time, since nextDue is saved and compared again in a later run.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool DesktopNotifications::initialize(const InitOptions&) {
    if (path_.empty()) {
        log_.error("notifications: no data folder to keep a schedule in; not initialised");
        return false;
    }
    const std::lock_guard lock(mutex_);
    // A second call must not reach the assignment to watcher_: assigning over a running thread
    // ends the program.
    if (initialized_) return true;
    initialized_ = true;
    if (advanceDue(now(), nullptr)) saveNotificationState(path_, state_, log_);
    if (options_.watch) watcher_ = std::thread([this] { watch(); });
    return true;
}

int DesktopNotifications::appBadgeNumber() const {
    const std::lock_guard lock(mutex_);
    return state_.badge;
}

void DesktopNotifications::setAppBadgeNumber(int number) {
    const std::lock_guard lock(mutex_);
    if (state_.badge == number) return;
    state_.badge = number;
    if (!path_.empty()) saveNotificationState(path_, state_, log_);
}

void DesktopNotifications::scheduleRepeating(const RepeatingNotification& notification) {
    const std::lock_guard lock(mutex_);
    auto& scheduled = state_.scheduled;
    std::erase_if(scheduled, [&](const Scheduled& s) { return s.notification.id == notification.id; });
    // A negative delay counts as 0. The watcher is not woken; it sees the new entry at its next
    // poll.
    scheduled.push_back({notification, now() + std::max(0.0, notification.firstTriggerSeconds)});
    if (!path_.empty()) saveNotificationState(path_, state_, log_);
}

bool DesktopNotifications::advanceDue(double time, std::vector<RepeatingNotification>* toShow) {
    bool changed = false;
    for (auto it = state_.scheduled.begin(); it != state_.scheduled.end();) {
        if (it->nextDue > time) {
            ++it;
            continue;
        }
        changed = true;
        state_.badge = it->notification.badgeNumber;
        if (toShow) toShow->push_back(it->notification);
        // With nextDue 1000, interval 60 and time 1130, floor(130 / 60) + 1 = 3 steps lead to
        // 1180. At exactly 1120 the result is also 1180, so the same occurrence is not due twice.
        const double interval = it->notification.intervalSeconds;
        if (interval <= 0) {
            it = state_.scheduled.erase(it); // nothing to repeat
            continue;
        }
        // However long the game was away, the next one is the first occurrence still ahead.
        it->nextDue += interval * (std::floor((time - it->nextDue) / interval) + 1);
        ++it;
    }
    return changed;
}

int DesktopNotifications::deliverDue() {
    std::vector<RepeatingNotification> toShow;
    {
        const std::lock_guard lock(mutex_);
        if (advanceDue(now(), &toShow) && !path_.empty()) saveNotificationState(path_, state_, log_);
    }
    // Done outside the lock: a presenter may spend seconds fetching a banner, and the game's badge
    // calls would wait for it.
    if (presenter_)
        for (const RepeatingNotification& n : toShow)
            presenter_->show(n);
    return int(toShow.size());
}

NotificationState DesktopNotifications::state() const {
    const std::lock_guard lock(mutex_);
    return state_;
}

void DesktopNotifications::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        deliverDue();
        lock.lock();
        // The predicate is tested before sleeping, so a stop set while deliverDue() ran is not
        // missed.
        wake_.wait_for(lock, options_.poll, [this] { return stopping_; });
    }
}

} // namespace qt::notifications
