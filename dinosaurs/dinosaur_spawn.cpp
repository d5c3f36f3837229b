/*
 * Fills the scene with copies of two templates until spawningOver() holds. start() launches two
 * routines that run side by side: one adds normal dinosaurs with a wait before each, the other
 * releases an attack dinosaur when attackStart is set. Both use spawnOn(), which records the copy
 * in a live list. The sizes of those lists hold back further spawns, and DianosurMoving takes
 * dinosaurs off them as they die or leave.
 */
#include "dinosaurs/dinosaur_spawn.h"

#include "base/singleton.h"
#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_tags.h"
#include "game/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/random.h"

#include <string>

namespace qt {

namespace {

constexpr int kMostNormalDinosaurs = 5;

} // namespace

void DinosaurSpawn::start() {
    engine().log.info("Hunting..............Dino");
    instance = Handle<DinosaurSpawn>(this);
    spawnWaitingTime = waiting;
    startRoutine(startSpawning());
    startRoutine(startAttack());
}

// The count is tested before the wait, never after: a spawn whose wait has begun happens, unless
// the game has ended meanwhile.
Routine DinosaurSpawn::startSpawning() {
    while (!spawningOver()) {
        // At the cap it looks again each frame; once a place is free, the full spawnWaitingTime
        // still passes before the next dinosaur appears.
        if (int(totalDinosaurs.size()) >= kMostNormalDinosaurs) {
            co_await wait::nextFrame();
            continue;
        }
        co_await wait::seconds(spawnWaitingTime);
        if (spawningOver()) break;
        const std::vector<Handle<Object>>* paths[] = {&path1, &path2, &path3};
        const int id = getID();
        // getID() draws by the size of createPosition, not by the number of paths: with a fourth
        // entry it could give 3, and that turn would spawn nothing.
        if (id >= 0 && id < 3) spawnOn(*dinoObject, *paths[id], totalDinosaurs, tags::kDino);
        co_await wait::nextFrame();
    }
}

Routine DinosaurSpawn::startAttack() {
    while (!spawningOver()) {
        if (attackDinosaurs.empty() && attackStart) {
            instanceOf<GameUI>().dangerIcon->setActive(true);
            const bool first = getAttackId() == 1;
            if (first) engine().log.info("1 Position");
            spawnOn(*AttackDino, first ? attack1 : attack2, attackDinosaurs, "AttackDino");
            // Cleared only if a dinosaur was really added. An empty path adds none, so the request
            // stands and the next frame draws a path again.
            if (attackDinosaurs.size() == 1) attackStart = false;
        }
        co_await wait::nextFrame();
    }
}

// The template stands at the path's start and the copy takes its pose there.
void DinosaurSpawn::spawnOn(const Object& dinosaurTemplate, const std::vector<Handle<Object>>& path,
                            LiveDinosaurs& into, const char* name) {
    if (path.empty()) return;
    // The const is cast away because the template itself is moved; its rotation is left alone and
    // passed on to the copy.
    Object& original = const_cast<Object&>(dinosaurTemplate);
    original.setPosition(path.front()->position());
    Object* copy = engine().instantiate(original, original.position(), original.rotation());
    // The comparison serves as the index: false is 0 for normal, true is 1 for attack. The counts
    // never go down, so a name is not used again after a death.
    copy->name = name + std::to_string(++spawned_[&into == &attackDinosaurs]);
    // Without a path of its own, the copy's starting index of 1 could already lie past the end of
    // targets, and it would take its walk as finished.
    copy->get<DianosurMoving>()->targets = path;
    into.push_back(copy);
}

// The attack flag that ResetDino() clears belongs to the HUD, not to one dinosaur, so calling it
// on the template works even when no dinosaur is alive.
void DinosaurSpawn::startSpawnningAttck() {
    dinoObject->get<DianosurMoving>()->ResetDino();
    destroyNormalDinosaurs();
    destroyAttckDinosaurs();
    instanceOf<GameUI>().dangerIcon->setActive(false);
}

void DinosaurSpawn::destroyNormalDinosaurs() {
    engine().log.info("Destroyed Normal Dinosaurs...........");
    destroyDinosaurs(totalDinosaurs);
}

void DinosaurSpawn::destroyAttckDinosaurs() {
    destroyDinosaurs(attackDinosaurs);
}

int DinosaurSpawn::getID() {
    // The upper bound is left out: three entries give 0, 1 or 2.
    return engine().random.range(0, int(createPosition.size()));
}

int DinosaurSpawn::getAttackId() {
    const int id = engine().random.range(1, 3);
    engine().log.info("Attack Id" + std::to_string(id));
    return id;
}

void DinosaurSpawn::inspect(Inspector& in) {
    in.field("dinoObject", dinoObject);
    in.field("AttackDino", AttackDino);
    in.field("path1", path1);
    in.field("path2", path2);
    in.field("path3", path3);
    in.field("attack1", attack1);
    in.field("attack2", attack2);
    in.field("createPosition", createPosition);
    in.field("totalDinosaurs", totalDinosaurs);
    in.field("attackDinosaurs", attackDinosaurs);
    in.field("attackStart", attackStart);
    in.field("waiting", waiting);
    in.field("spawnWaitingTime", spawnWaitingTime);
}

std::span<const Operation> DinosaurSpawn::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&DinosaurSpawn::startSpawnningAttck>("startSpawnningAttck"),
        operation<&DinosaurSpawn::destroyNormalDinosaurs>("destroyNormalDinosaurs"),
        operation<&DinosaurSpawn::destroyAttckDinosaurs>("destroyAttckDinosaurs"),
        operation<&DinosaurSpawn::getID>("getID"),
        operation<&DinosaurSpawn::getAttackId>("getAttackId"),
    };
    return kOperations;
}

} // namespace qt
