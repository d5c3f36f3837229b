#pragma once
// The push-messaging and analytics SDK as the game sees it. On a phone the messaging service's
// own SDK fills this; on the desktop the run installs the stand-in of inbox_messaging.h.
// Called on the main thread; every answer and event reaches its handler on the main thread
// too (the SDK's threads hand them over through the engine's main-thread queue).

#include <functional>
#include <map>
#include <string>

namespace qt::messaging {

// What the prerequisite check found; 0 means the SDK can be used.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdaterequired = 6,
    UnavailableOther = 7,
};
const char* statusName(DependencyStatus status);

struct Message {
    std::string from;                        // the sender
    std::map<std::string, std::string> data; // entries in key order
};

struct TokenReceivedEventArgs {
    std::string token; // a credential of this installation: never written out
};

struct MessageReceivedEventArgs {
    Message message;
};

class MessagingSdk {
  public:
    using StatusHandler = std::function<void(DependencyStatus)>;
    using TokenHandler = std::function<void(MessagingSdk& sender, const TokenReceivedEventArgs&)>;
    using MessageHandler = std::function<void(MessagingSdk& sender, const MessageReceivedEventArgs&)>;

    virtual ~MessagingSdk() = default;
    // Checks (and where it can, fixes) what the SDK needs; `done` gets the result later.
    virtual void checkAndFixDependencies(StatusHandler done) = 0;
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    // The installation's registration token, once known (and again to each later subscriber).
    virtual void subscribeTokenReceived(TokenHandler handler) = 0;
    virtual void subscribeMessageReceived(MessageHandler handler) = 0;
};

// The SDK the run installed; without one, an SDK whose check never answers.
MessagingSdk& sdk();
// Not owned; nullptr uninstalls.
void install(MessagingSdk* installed);

} // namespace qt::messaging
