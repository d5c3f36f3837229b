#include "dinosaurs/running_dinosaurs.h"

#include "game/game_ui.h"
#include "game/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"

#include <string>

namespace qt {

QT_SINGLETON(RunningDinosaurs)

void RunningDinosaurs::awake() {
    instance = Handle<RunningDinosaurs>(this);
}

void RunningDinosaurs::update() {
    if (instanceOf<GameUI>().gameOver || playerDead) return;
    tm += gameTime().deltaTime();
    const std::string shown = std::to_string(int(tm)); // whole seconds, truncated
    Text* text = timer->get<Text>();
    if (text->text != shown) text->text = shown;
}

void RunningDinosaurs::startSurviveAttck() {
    destroySurviveDinosaurs();
    instanceOf<GameUI>().dinoAttacked = false;
    stopSpawning = false;
    engine().log.info("Spawnning Started Agian---");
}

void RunningDinosaurs::destroySurviveDinosaurs() {
    if (activeDinosaurs.empty()) return;
    for (Handle<Object>& d : activeDinosaurs)
        if (d) engine().destroy(d.get());
    activeDinosaurs.clear();
}

void RunningDinosaurs::inspect(Inspector& in) {
    in.field("activeDinosaurs", activeDinosaurs);
    in.field("stopSpawning", stopSpawning);
    in.field("timer", timer);
    in.field("tm", tm);
    in.field("playerDead", playerDead);
    in.op("startSurviveAttck", [this] { startSurviveAttck(); });
    in.op("destroySurviveDinosaurs", [this] { destroySurviveDinosaurs(); });
}

} // namespace qt
