#pragma once
// The hunt spawner of a Hunt scene. So far what the game flow needs of it: the live lists, the
// attack request the danger bar raises, and the revive that clears the field.

#include "platform/core/behaviour.h"

#include <vector>

namespace qt {

class DinosaurSpawn : public Behaviour {
    QT_COMPONENT(DinosaurSpawn)
    Handle<Object> dinoObject;                  // the normal-dinosaur template
    std::vector<Handle<Object>> totalDinosaurs; // live normal dinosaurs
    static inline Handle<DinosaurSpawn> instance;
    std::vector<Handle<Object>> attackDinosaurs; // live attack dinosaurs
    bool attackStart = false;                    // an attack dinosaur is wanted (full danger bar)

    void start() override;
    void inspect(Inspector& in) override;

    // Revive: clears the attack flag and removes every dinosaur this spawner created.
    void startSpawnningAttck();
    void destroyNormalDinosaurs();
    void destroyAttckDinosaurs();
};

} // namespace qt
