#pragma once
// The messaging SDK's desktop stand-in.
//  - The prerequisite check runs on a worker thread: the SDK is available when the data folder
//    can hold its inbox (the `messagingDependencyStatus` setting can report another status).
//  - The first subscription starts the delivery thread. It issues the installation's
//    registration token (kept in <data folder>/messaging/token) and delivers every message
//    dropped into <data folder>/inbox/ (see inbox.h), looking again every quarter second. It
//    hands over a few messages at a time (`perFrame`), the next ones once the main thread has
//    delivered those, so each frame's drain delivers at most that many.
//  - Answers and events are handed to the main thread through the engine's queue, so handlers
//    run there, in the order the thread found them.
// Destroying the stand-in stops and joins its threads; answers still queued are dropped, and a
// message not delivered yet stays claimed and is delivered on the next start.

#include "platform/messaging/messaging_sdk.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qt {
class Log;
class MainThreadQueue;
} // namespace qt

namespace qt::messaging {

struct ClaimedMessage;

class InboxMessaging : public MessagingSdk {
  public:
    struct Options {
        std::string dataDir; // empty: no inbox (the check reports UnavailableMissing)
        DependencyStatus status = DependencyStatus::Available; // reported when the folder is usable
        std::chrono::milliseconds poll{250};
        std::size_t perFrame = 4; // messages handed to the main thread before it has taken them
    };

    InboxMessaging(Options options, MainThreadQueue& mainThread, Log& log);
    ~InboxMessaging() override;
    InboxMessaging(const InboxMessaging&) = delete;
    InboxMessaging& operator=(const InboxMessaging&) = delete;

    void checkAndFixDependencies(StatusHandler done) override;
    void setAnalyticsCollectionEnabled(bool enabled) override { analytics_ = enabled; }
    void subscribeTokenReceived(TokenHandler handler) override;
    void subscribeMessageReceived(MessageHandler handler) override;

    bool analyticsCollectionEnabled() const { return analytics_; }
    std::string inboxFolder() const;

  private:
    DependencyStatus check() const;
    void startDelivery();
    void deliveryLoop();
    void deliver(const ClaimedMessage& claimed);
    // Hands `task` to the main thread; it does not run once this stand-in is gone.
    void toMainThread(std::function<void()> task);

    const Options options_;
    MainThreadQueue& mainThread_;
    Log& log_;
    std::atomic<bool> analytics_ = false;

    // Main thread only.
    std::vector<TokenHandler> tokenHandlers_;
    std::vector<MessageHandler> messageHandlers_;
    std::string token_; // once delivered
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    // Between the main thread and the SDK's threads.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool wantsToken_ = false;
    bool wantsMessages_ = false;
    std::size_t inFlight_ = 0; // messages handed to the main thread and not yet delivered
    std::vector<std::thread> checks_;
    std::thread delivery_;
};

} // namespace qt::messaging
