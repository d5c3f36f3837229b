#pragma once
// The start-up object, a persistent singleton: initialises the advertising SDK once per app run
// and takes its loading screen away the moment it is created.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

#include <string>

namespace qt {

class GameStartup : public Behaviour {
    QT_COMPONENT(GameStartup)
    static inline Instance<GameStartup> instance;
    Handle<Object> LoadingCanvas; // covers the scene while the app starts
    std::string GameUnitId;       // the advertising SDK's app id (the "adAppId" setting)

    void awake() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;
    void HideLoadingCanvas();
};

} // namespace qt
