#pragma once
// The hunt spawner of a Hunt scene: keeps up to five normal dinosaurs walking the three paths,
// one every `waiting` seconds; sends one attack dinosaur down an attack path whenever the danger
// bar has filled; and on a revive removes every dinosaur it made.

#include "dinosaurs/live_dinosaurs.h"
#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

#include <vector>

namespace qt {

class DinosaurSpawn : public Behaviour {
    QT_COMPONENT(DinosaurSpawn)
    Handle<Object> dinoObject;                       // the normal-dinosaur template, tagged "Dino"
    Handle<Object> AttackDino;                       // the attack-dinosaur template, tagged "Attack"
    std::vector<Handle<Object>> path1, path2, path3; // waypoints; 0 is where a dinosaur appears
    std::vector<Handle<Object>> attack1, attack2;    // each ends at the player
    std::vector<Vec3> createPosition;                // only its count is used: one per path
    LiveDinosaurs totalDinosaurs;                    // live normal dinosaurs
    static inline Instance<DinosaurSpawn> instance;
    LiveDinosaurs attackDinosaurs; // live attack dinosaurs
    bool attackStart = false;      // an attack dinosaur is wanted (full danger bar)
    float waiting = 8;             // seconds between normal spawns
    float spawnWaitingTime = 8;    // the wait the normal spawns use, rebuilt from `waiting`

    void start() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // Revive: clears the attack flag and removes every dinosaur this spawner created.
    void startSpawnningAttck();
    void destroyNormalDinosaurs();
    void destroyAttckDinosaurs();
    int getID();
    int getAttackId();

    Routine startSpawning();
    Routine startAttack();

  private:
    // Names the copy `name` and a count of its kind: "Dino1", "AttackDino1"...
    void spawnOn(const Object& dinosaurTemplate, const std::vector<Handle<Object>>& path, LiveDinosaurs& into,
                 const char* name);
    int spawned_[2] = {0, 0}; // normal, attack
};

} // namespace qt
