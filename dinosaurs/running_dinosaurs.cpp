#include "dinosaurs/running_dinosaurs.h"

#include "base/singleton.h"
#include "dinosaurs/dianosur_moving.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/ui.h"

#include <string>

namespace qt {

void RunningDinosaurs::awake() {
    instance = Handle<RunningDinosaurs>(this);
}

void RunningDinosaurs::start() {
    startRoutine(startSpawning());
    engine().log.info("Survive Playing.............");
}

// Survival is time in play: held play (the pause panel, the revive offer and the "One more life!"
// panel after it) adds nothing, whatever the time scale.
void RunningDinosaurs::update() {
    const GameManager* manager = GameManager::instance.get();
    if (instanceOf<GameUI>().gameOver || playerDead || (manager && manager->gamePaused)) return;
    tm += gameTime().deltaTime();
    const std::string shown = std::to_string(int(tm)); // whole seconds, truncated
    Text* text = timer->get<Text>();
    if (text->text != shown) text->text = shown;
}

// The count and the stop are tested before the wait, never after: a spawn whose wait has begun
// happens, unless the game has ended meanwhile.
Routine RunningDinosaurs::startSpawning() {
    while (!stopSpawning && !spawningOver()) {
        if (tm > 50 && tm < 100) spawnWaitingTime = 3; // and it stays 3 from then on
        if (int(activeDinosaurs.size()) >= noOfCreatingDinosurs) {
            co_await wait::nextFrame();
            continue;
        }
        co_await wait::seconds(spawnWaitingTime);
        if (spawningOver()) break;
        const std::vector<Handle<Object>>* paths[] = {&path1, &path2, &path3};
        spawnOn(*paths[getID() - 1]);
        co_await wait::nextFrame();
    }
}

void RunningDinosaurs::spawnOn(const std::vector<Handle<Object>>& path) {
    if (path.empty()) return;
    Object* copy = engine().instantiate(*runningDino, path.front()->position(), Quat(1, 0, 0, 0));
    copy->name = "Runner" + std::to_string(++spawned_);
    copy->add<DianosurMoving>()->targets = path; // starts with health 100 and i = 1
    activeDinosaurs.push_back(copy);
}

// The old runners go first, so the new routine starts from an empty list; stopSpawning is cleared
// before it starts, or its loop would end at once.
void RunningDinosaurs::startSurviveAttck() {
    destroySurviveDinosaurs();
    instanceOf<GameUI>().dinoAttacked = false;
    stopSpawning = false;
    startRoutine(startSpawning());
    engine().log.info("Spawnning Started Agian---");
}

void RunningDinosaurs::destroySurviveDinosaurs() {
    if (activeDinosaurs.empty()) return;
    destroyDinosaurs(activeDinosaurs);
}

int RunningDinosaurs::getID() {
    return (spawnRandom_ ? *spawnRandom_ : engine().random).range(1, 4);
}

void RunningDinosaurs::seedSpawns(std::uint64_t seed) {
    spawnRandom_.emplace().seed(seed);
}

void RunningDinosaurs::inspect(Inspector& in) {
    in.field("runningDino", runningDino);
    in.field("path1", path1);
    in.field("path2", path2);
    in.field("path3", path3);
    in.field("activeDinosaurs", activeDinosaurs);
    in.field("stopSpawning", stopSpawning);
    in.field("noOfCreatingDinosurs", noOfCreatingDinosurs);
    in.field("spawnWaitingTime", spawnWaitingTime);
    in.field("timer", timer);
    in.field("tm", tm);
    in.field("playerDead", playerDead);
}

std::span<const Operation> RunningDinosaurs::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&RunningDinosaurs::startSurviveAttck>("startSurviveAttck"),
        operation<&RunningDinosaurs::destroySurviveDinosaurs>("destroySurviveDinosaurs"),
        operation<&RunningDinosaurs::getID>("getID"),
    };
    return kOperations;
}

} // namespace qt
