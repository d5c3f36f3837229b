#pragma once
// The menu scene's controller. So far: the first-launch sound switch and the play controls,
// which select the mode and load its scene (the loading bar comes with the full menu).

#include "platform/core/behaviour.h"

namespace qt {

class MainUI : public Behaviour {
    QT_COMPONENT(MainUI)
    static inline Handle<MainUI> instance;

    void start() override;
    void inspect(Inspector& in) override;

    // 1 plays Hunt mode, 2 Survive mode.
    void playButtonClicked(int index);
};

} // namespace qt
