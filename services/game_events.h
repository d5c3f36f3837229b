#pragma once
// Brings up the push-messaging SDK once per run: when its prerequisites are available it
// switches analytics collection on and listens for the registration token (whose arrival it
// logs, never the token) and for messages (which it logs). A persistent singleton.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

namespace qt {

namespace messaging {
class MessagingSdk;
struct TokenReceivedEventArgs;
struct MessageReceivedEventArgs;
enum class DependencyStatus;
} // namespace messaging

class GameEvents : public Behaviour {
    QT_COMPONENT(GameEvents)
    static inline Instance<GameEvents> instance;

    void awake() override;

    void OnTokenReceived(messaging::MessagingSdk& sender, const messaging::TokenReceivedEventArgs& token);
    void OnMessageReceived(messaging::MessagingSdk& sender, const messaging::MessageReceivedEventArgs& e);

  private:
    void onDependenciesChecked(messaging::DependencyStatus status);
};

} // namespace qt
