#pragma once
// A mode scene as a headless run has it: the runner's systems with null video and audio, the
// navigation cache in the data folder (kept warm by earlier runs), the diagnostic log off.

#include "game/game_mode.h"
#include "platform/core/data_dir.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "runner/systems.h"
#include "scenes/game_scenes.h"

#include <memory>

namespace qt::bench {

struct ModeScene {
    static constexpr double kFrame = 1.0 / 60; // seconds of the virtual clock a frame

    Engine engine;
    std::unique_ptr<runner::Systems> systems;

    explicit ModeScene(int scene) {
        systems = std::make_unique<runner::Systems>(engine, nullptr, false);
        engine.setDataDir(resolveDataDir(""));
        engine.prefs.open("", &engine.log);
        engine.log.setEnabled(false);
        registerGameScenes(engine.scenes);
        selectGameMode(engine.prefs, scene);
        engine.loadSceneImmediately(scene);
    }
    ~ModeScene() {
        engine.shutdown();
        systems.reset();
    }
    void frame() { engine.runFrame(kFrame); }
};

} // namespace qt::bench
