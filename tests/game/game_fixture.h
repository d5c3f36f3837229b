#pragma once
// A fresh engine with the game's scenes, an in-memory preference store and the network up,
// stepped at a virtual 60 frames per second.

#include "base/pref_keys.h"
#include "game/game_mode.h"
#include "platform/core/engine.h"
#include "platform/core/prefs.h"
#include "platform/core/reachability.h"
#include "scenes/game_scenes.h"

#include <gtest/gtest.h>

namespace qt::testing {

class GameTest : public ::testing::Test {
  protected:
    Engine engine;

    GameTest() {
        engine.prefs.open("", &engine.log);
        registerGameScenes(engine.scenes);
        setInternetReachability(Reachability::ViaLocalNetwork);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(1.0 / 60.0);
    }

    // Enters a mode scene as the menu would, and runs its first frame.
    void enter(int scene) {
        selectGameMode(engine.prefs, scene);
        engine.loadSceneImmediately(scene);
        frames(1);
    }

    Object* named(const std::string& name) const {
        for (Object* o : engine.objects())
            if (o->name == name && !o->destroyed()) return o;
        return nullptr;
    }
};

} // namespace qt::testing
