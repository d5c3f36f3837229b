#include "services/facebook_event.h"

#include "platform/core/operations.h"
#include "platform/social/social_sdk.h"

#include <ctime>

namespace qt {

namespace {

// The local date and time in the C library's default form ("Thu Dec 24 00:15:02 2026").
std::string localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[64];
    return std::strftime(text, sizeof text, "%c", &tm) ? text : "";
}

// Made once per run and handed to every initialisation.
const std::function<void()>& onInitComplete() {
    static const std::function<void()> callback = [] { social::sdk().activateApp(); };
    return callback;
}

} // namespace

void FacebookEvent::awake() {
    activate();
}

// Back in the foreground (false): activation; going to the background: nothing.
void FacebookEvent::onApplicationPause(bool pauseStatus) {
    if (!pauseStatus) activate();
}

void FacebookEvent::activate() {
    social::SocialSdk& sdk = social::sdk();
    if (sdk.isInitialized())
        sdk.activateApp();
    else
        sdk.init(onInitComplete());
}

void FacebookEvent::LogEvent() {
    LogTestingAppEvent("Log Event", localNow(), 10);
}

void FacebookEvent::LogTestingAppEvent(const std::string& loggedIn, const std::string& time,
                                       double valToSum) {
    social::sdk().logAppEvent("TestingAppEvent", float(valToSum), {{"TestEvent", loggedIn}, {"Time", time}});
}

std::span<const Operation> FacebookEvent::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&FacebookEvent::LogEvent>("LogEvent"),
    };
    return kOperations;
}

} // namespace qt
