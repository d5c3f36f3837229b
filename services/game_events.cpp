/*
 * Connects the messaging SDK to the log. awake() claims the single place, keeps its object across
 * scene loads and starts the SDK's dependency check; only an Available answer leads on to the
 * token and message subscriptions, whose handlers write what arrives to the log.
 */
#include "services/game_events.h"

#include "base/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/messaging/messaging_sdk.h"

namespace qt {

void GameEvents::awake() {
    // An instance that fails to claim the place gives up its whole object and returns before
    // asking the SDK, so it never subscribes.
    if (!claimIfNoLiveInstance(this)) {
        engine().destroy(&object());
        return;
    }
    engine().dontDestroyOnLoad(&object());
    // The callback may outlive this component, so it holds a Handle and tests it; a captured raw
    // pointer could dangle.
    const Handle<GameEvents> self(this);
    messaging::sdk().checkAndFixDependencies([self](messaging::DependencyStatus status) {
        if (self) self->onDependenciesChecked(status);
    });
}

void GameEvents::onDependenciesChecked(messaging::DependencyStatus status) {
    // Any other status ends here: analytics is not switched on and nothing is subscribed.
    if (status != messaging::DependencyStatus::Available) {
        engine().log.error(std::string("Could not resolve all messaging SDK dependencies: ") +
                           messaging::statusName(status));
        return;
    }
    messaging::MessagingSdk& sdk = messaging::sdk();
    sdk.setAnalyticsCollectionEnabled(true);
    const Handle<GameEvents> self(this);
    sdk.subscribeTokenReceived(
        [self](messaging::MessagingSdk& sender, const messaging::TokenReceivedEventArgs& e) {
            if (self) self->OnTokenReceived(sender, e);
        });
    sdk.subscribeMessageReceived(
        [self](messaging::MessagingSdk& sender, const messaging::MessageReceivedEventArgs& e) {
            if (self) self->OnMessageReceived(sender, e);
        });
}

// The token is a credential of the device: only its arrival is written out.
void GameEvents::OnTokenReceived(messaging::MessagingSdk&, const messaging::TokenReceivedEventArgs&) {
    engine().log.info("Received Registration Token: ");
}

void GameEvents::OnMessageReceived(messaging::MessagingSdk&, const messaging::MessageReceivedEventArgs& e) {
    Log& log = engine().log;
    const messaging::Message& message = e.message;
    log.info("Received a new message from: " + message.from);
    if (!message.from.empty()) log.info("from: " + message.from);
    // A message without data stops here, so the "data:" heading appears only with entries under
    // it.
    if (message.data.empty()) return;
    log.info("data:");
    for (const auto& [key, value] : message.data)
        log.info("  " + key + ": " + value);
}

} // namespace qt
