#pragma once
// A mode scene with every engine system of a headless run (physics, animation, navigation,
// silent audio), stepped at a virtual 60 frames per second, for following dinosaurs.

#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_spawn.h"
#include "game/game_fixture.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "runner/systems.h"

#include <gtest/gtest.h>

namespace qt::testing {

class DinosaurSceneTest : public GameTest {
  protected:
    runner::Systems systems{engine, nullptr, false};
    // Objects go while the systems they registered with still exist.
    ~DinosaurSceneTest() override { engine.shutdown(); }

    DianosurMoving& dinosaur(const std::string& name) const {
        Object* o = named(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get<DianosurMoving>();
    }
    // Hunt: the first attack dinosaur, sent as a full danger bar would, after its first frame.
    DianosurMoving& sendAttackDinosaur() {
        DinosaurSpawn::instance->attackStart = true;
        frames(2);
        return dinosaur("AttackDino1");
    }
    GameManager& manager() const { return *GameManager::instance; }
};

} // namespace qt::testing
