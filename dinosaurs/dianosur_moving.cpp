#include "dinosaurs/dianosur_moving.h"

#include "game/game_ui.h"
#include "game/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"

namespace qt {

void DianosurMoving::ResetDino() {
    engine().log.info("Resetting Dino");
    hit = false;
    instanceOf<GameUI>().dinoAttacked = false;
}

void DianosurMoving::inspect(Inspector& in) {
    in.field("hit", hit);
    in.op("ResetDino", [this] { ResetDino(); });
}

} // namespace qt
