#pragma once
// The exit dialog: each time it is shown it has the cross-promotion catalogue fill its shelf
// from the three prototypes; its quit control closes the app through the native quit plugin.

#include "platform/core/behaviour.h"

namespace qt {

class ShowCrossPromoGames : public Behaviour {
    QT_COMPONENT(ShowCrossPromoGames)
    Handle<Object> PrototypeButton;  // template of one shelf entry
    Handle<Object> PrototypeContent; // receives the entries
    Handle<Object> PrototypeLoading; // the shelf's loading indicator

    void onEnable() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void QuitApplication();
};

} // namespace qt
