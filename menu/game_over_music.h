#pragma once
// On the game-over panel: the game-over music starts whenever the panel is shown.

#include "platform/core/behaviour.h"

namespace qt {

class GameOverMusic : public Behaviour {
    QT_COMPONENT(GameOverMusic)
    void onEnable() override;
};

} // namespace qt
