/*
 * Runs the checks and the delivery on their own threads and passes results back through
 * toMainThread(). Subscribing registers a handler, raises a flag and starts or wakes
 * deliveryLoop(), which collects messages and queues them; deliver() then calls the handlers,
 * removes the file and lowers inFlight_, which makes room for more. Handler lists and token_
 * belong to the main thread and take no lock, while the flags and inFlight_ are shared under
 * mutex_.
 */
#include "platform/messaging/inbox_messaging.h"

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/messaging/inbox.h"
#include "platform/messaging/registration_token.h"

#include <algorithm>
#include <filesystem>

namespace qt::messaging {

namespace fs = std::filesystem;

InboxMessaging::InboxMessaging(Options options, MainThreadQueue& mainThread, Log& log)
    : options_(std::move(options)), mainThread_(mainThread), log_(log) {}

InboxMessaging::~InboxMessaging() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so that the loop cannot test the flag, miss the notification and then
        // sleep on. The lock is released before the joins because the loop needs it to finish.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : checks_)
        t.join();
    if (delivery_.joinable()) delivery_.join();
}

std::string InboxMessaging::inboxFolder() const {
    return options_.dataDir.empty() ? std::string() : options_.dataDir + "/inbox";
}

void InboxMessaging::toMainThread(std::function<void()> task) {
    // The task holds a weak reference, so a queued task does not keep this object alive and is
    // skipped once alive_ has been destroyed.
    mainThread_.post([alive = std::weak_ptr<int>(alive_), task = std::move(task)] {
        if (!alive.expired()) task();
    });
}

void InboxMessaging::checkAndFixDependencies(StatusHandler done) {
    const std::lock_guard lock(mutex_);
    checks_.emplace_back([this, done = std::move(done)] {
        const DependencyStatus status = check();
        toMainThread([done, status] { done(status); });
    });
}

// Worker thread: the inbox folder is the one thing the stand-in needs.
DependencyStatus InboxMessaging::check() const {
    if (options_.dataDir.empty()) return DependencyStatus::UnavailableMissing;
    std::error_code ec;
    fs::create_directories(inboxFolder(), ec);
    if (ec) return DependencyStatus::UnavailablePermission;
    return options_.status;
}

void InboxMessaging::subscribeTokenReceived(TokenHandler handler) {
    tokenHandlers_.push_back(handler);
    // A handler gets the token once: from the delivery thread's task if it registered before that
    // ran, otherwise from here. Both run on the main thread, so they cannot overlap.
    if (!token_.empty()) {
        toMainThread([this, handler] { handler(*this, TokenReceivedEventArgs{token_}); });
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        wantsToken_ = true;
    }
    startDelivery();
}

void InboxMessaging::subscribeMessageReceived(MessageHandler handler) {
    messageHandlers_.push_back(std::move(handler));
    {
        const std::lock_guard lock(mutex_);
        wantsMessages_ = true;
    }
    startDelivery();
}

void InboxMessaging::startDelivery() {
    wake_.notify_all();
    if (!delivery_.joinable()) delivery_ = std::thread([this] { deliveryLoop(); });
}

// Delivery thread: the token first, then whatever the inbox holds, until the stand-in goes.
void InboxMessaging::deliveryLoop() {
    const std::string folder = inboxFolder();
    Inbox inbox(folder, log_);
    bool tokenSent = false;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const bool sendToken = wantsToken_ && !tokenSent;
        const bool readInbox = wantsMessages_ && !folder.empty();
        lock.unlock();
        if (sendToken) {
            tokenSent = true;
            const std::string tokenPath =
                options_.dataDir.empty() ? "" : options_.dataDir + "/messaging/token";
            const std::string token = loadOrIssueToken(tokenPath, log_);
            toMainThread([this, token] {
                token_ = token;
                // Iterates over a copy, since a handler may subscribe another one and so
                // reallocate the list.
                for (const TokenHandler& h : std::vector(tokenHandlers_))
                    h(*this, TokenReceivedEventArgs{token});
            });
        }
        // A few messages at a time: the next ones only once the main thread has taken these, so
        // a flood in the inbox is spread over frames instead of stalling one.
        bool backlog = false;
        if (readInbox) {
            lock.lock();
            // The min keeps the unsigned subtraction from wrapping. With perFrame 4 and 3 in
            // flight there is room for 1.
            const std::size_t room = options_.perFrame - std::min(inFlight_, options_.perFrame);
            lock.unlock();
            std::vector<ClaimedMessage> taken =
                room > 0 ? inbox.collect(room) : std::vector<ClaimedMessage>{};
            // A batch that fills the room suggests more files are waiting, so the wait below may
            // end as soon as a delivery makes room instead of lasting the whole poll.
            backlog = room == 0 || taken.size() == room;
            lock.lock();
            // Counted before the tasks are posted; otherwise deliver() could lower the count first
            // and wrap it below zero.
            inFlight_ += taken.size();
            lock.unlock();
            for (ClaimedMessage& claimed : taken)
                toMainThread([this, claimed = std::move(claimed)] { deliver(claimed); });
        }
        lock.lock();
        wake_.wait_for(lock, options_.poll, [&] {
            return stopping_ || (wantsToken_ && !tokenSent) || (backlog && inFlight_ < options_.perFrame);
        });
    }
}

// Main thread.
void InboxMessaging::deliver(const ClaimedMessage& claimed) {
    const MessageReceivedEventArgs event{claimed.message};
    for (const MessageHandler& h : std::vector(messageHandlers_))
        h(*this, event);
    std::error_code ec;
    // Removed only after the handlers return, so a run that ends before this point leaves the file
    // to be delivered again.
    fs::remove(claimed.claimedPath, ec);
    {
        const std::lock_guard lock(mutex_);
        --inFlight_;
    }
    wake_.notify_all();
}

} // namespace qt::messaging
