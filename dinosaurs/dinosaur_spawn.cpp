#include "dinosaurs/dinosaur_spawn.h"

#include "dinosaurs/dianosur_moving.h"
#include "game/game_ui.h"
#include "game/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/singletons.h"

namespace qt {

QT_SINGLETON(DinosaurSpawn)

namespace {

void destroyAll(std::vector<Handle<Object>>& dinosaurs) {
    for (Handle<Object>& d : dinosaurs)
        if (d) engine().destroy(d.get());
    dinosaurs.clear();
}

} // namespace

void DinosaurSpawn::start() {
    instance = Handle<DinosaurSpawn>(this);
}

void DinosaurSpawn::startSpawnningAttck() {
    dinoObject->get<DianosurMoving>()->ResetDino();
    destroyNormalDinosaurs();
    destroyAttckDinosaurs();
    instanceOf<GameUI>().dangerIcon->setActive(false);
}

void DinosaurSpawn::destroyNormalDinosaurs() {
    engine().log.info("Destroyed Normal Dinosaurs...........");
    destroyAll(totalDinosaurs);
}

void DinosaurSpawn::destroyAttckDinosaurs() {
    destroyAll(attackDinosaurs);
}

void DinosaurSpawn::inspect(Inspector& in) {
    in.field("dinoObject", dinoObject);
    in.field("totalDinosaurs", totalDinosaurs);
    in.field("attackDinosaurs", attackDinosaurs);
    in.field("attackStart", attackStart);
    in.op("startSpawnningAttck", [this] { startSpawnningAttck(); });
    in.op("destroyNormalDinosaurs", [this] { destroyNormalDinosaurs(); });
    in.op("destroyAttckDinosaurs", [this] { destroyAttckDinosaurs(); });
}

} // namespace qt
