#pragma once
// The daily Survive run. On the menu its control stores the day (UTC) before Survive loads; in
// the Survive scene it takes that day, seeds the spawner with the day's seed, so the day's
// runners come down the same paths on every device, says on the HUD that the daily run is on,
// and at game over shows the run's score code.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"

#include <string>

namespace qt {

class DailyRun : public Behaviour {
    QT_COMPONENT(DailyRun)
    static inline Instance<DailyRun> instance;
    int date = 0;          // YYYYMMDD of this run; 0 when it is not a daily run
    std::string code;      // the score code, once the run is over
    Handle<Text> codeText; // Survive scene: on the game-over panel, shown with the code
    Handle<Text> dayText;  // Survive scene: on the HUD, shown with the day through a daily run

    void awake() override;
    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // The menu's daily control, before it plays Survive.
    void chooseDailyRun();
};

} // namespace qt
