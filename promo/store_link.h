#pragma once
// The tap action of one shelf entry: opens the store page of the game it shows.

#include "platform/core/behaviour.h"

#include <string>

namespace qt {

class StoreLink : public Behaviour {
    QT_COMPONENT(StoreLink)
    std::string pckgName; // the promoted game's package id

    void inspect(Inspector& in) override;

    std::span<const Operation> operations() const override;
    void OnClick();
};

} // namespace qt
