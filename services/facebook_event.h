#pragma once
// Reports app activations to the social network's SDK: when its object is created and each time
// the app returns to the foreground. An ordinary scene component, not a singleton.

#include "platform/core/behaviour.h"

#include <string>

namespace qt {

class FacebookEvent : public Behaviour {
    QT_COMPONENT(FacebookEvent)

    void awake() override;
    void onApplicationPause(bool pauseStatus) override;
    std::span<const Operation> operations() const override;

    // A test app event stamped with the local date and time (no caller in the game's code).
    void LogEvent();
    void LogTestingAppEvent(const std::string& loggedIn, const std::string& time, double valToSum);

  private:
    void activate();
};

} // namespace qt
