#pragma once
// The survive spawner of a Survive scene: sends runners down three paths that end at the player,
// one every 4 seconds and every 3 once the player has lasted 50, up to `noOfCreatingDinosurs` at
// once; counts and shows the survival time that is Survive mode's score; stops when a runner
// reaches the player; and on a revive removes every runner and starts over.

#include "dinosaurs/live_dinosaurs.h"
#include "platform/core/behaviour.h"
#include "platform/core/random.h"
#include "platform/core/singletons.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qt {

class RunningDinosaurs : public Behaviour {
    QT_COMPONENT(RunningDinosaurs)
    Handle<Object> runningDino; // the runner template, tagged "Running", without a dinosaur behaviour
    std::vector<Handle<Object>> path1, path2, path3; // each ends at the player
    LiveDinosaurs activeDinosaurs;                   // live runners
    static inline Instance<RunningDinosaurs> instance;
    bool stopSpawning = false; // a runner attacked
    int noOfCreatingDinosurs = 10;
    float spawnWaitingTime = 4; // seconds between spawns; 3 once the survival time passed 50
    Handle<Object> timer;       // shows the survival time
    float tm = 0;               // survival time, scaled seconds
    bool playerDead = false;    // a runner attacked: the timer holds

    void awake() override;
    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // Revive: removes every runner and starts spawning again.
    void startSurviveAttck();
    void destroySurviveDinosaurs();
    int getID();

    Routine startSpawning();
    // The daily run: the paths come from a source of their own, so shots and other draws on the
    // game's source leave the day's spawns alone.
    void seedSpawns(std::uint64_t seed);

  private:
    void spawnOn(const std::vector<Handle<Object>>& path);
    int spawned_ = 0; // names the copies apart
    std::optional<Random> spawnRandom_;
};

} // namespace qt
