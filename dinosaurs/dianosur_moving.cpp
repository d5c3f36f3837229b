#include "dinosaurs/dianosur_moving.h"

#include "game/game_ui.h"
#include "game/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"

#include <string>

namespace qt {

void DianosurMoving::ResetDino() {
    engine().log.info("Resetting Dino");
    hit = false;
    instanceOf<GameUI>().dinoAttacked = false;
}

void DianosurMoving::dinoHitted(int lost) {
    engine().log.info("dinoHitted " + std::to_string(lost));
}

void DianosurMoving::stopDinoMoving() {
    hit = true;
}

Routine DianosurMoving::dinosurHitted() {
    co_return;
}

void DianosurMoving::inspect(Inspector& in) {
    in.field("hit", hit);
    in.op("ResetDino", [this] { ResetDino(); });
}

} // namespace qt
