#pragma once
// A mode scene with every engine system of a headless run (physics, animation, navigation,
// silent audio), stepped at a virtual 60 frames per second, with the diagnostic log kept.

#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_spawn.h"
#include "game/game_fixture.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "runner/systems.h"
#include "sniper/as_action_camera.h"
#include "sniper/fps_controller.h"
#include "sniper/fps_input_controller_mobile.h"
#include "sniper/gun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qt::testing {

// Degrees about the vertical from +z toward +x.
inline float headingOf(const Vec3& v) {
    return std::atan2(v.x, v.z) * kRad2Deg;
}

class SceneTest : public GameTest {
  protected:
    runner::Systems systems{engine, nullptr, false};
    std::vector<std::string> logLines;

    SceneTest() {
        engine.onCollectInput = [this] {
            for (auto& feed : pendingInput_)
                feed(engine.input);
            pendingInput_.clear();
        };
        engine.log.setSink([this](bool, const std::string& line) { logLines.push_back(line); });
        engine.log.setForceEnabled(true); // the cross-promotion start-up switches the log off
    }
    // Objects go while the systems they registered with still exist.
    ~SceneTest() override { engine.shutdown(); }

    // Runs frames until `done` holds or `limit` frames have passed; false on the limit.
    template <class F> bool framesUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Input as a player gives it: delivered in the input step of the next frame.
    void touch(int id, TouchPhase phase, Vec2 at) {
        pendingInput_.push_back([=](Input& in) { in.feedTouch(id, phase, at); });
    }
    void wheel(float notches) {
        pendingInput_.push_back([=](Input& in) { in.addWheel(notches); });
    }
    bool logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }

    // Scene pixels the world moved under a drag of `pixels` to the right, once the view settled.
    float scenePixelsMovedBy(float pixels) {
        look().noiseX = look().noiseY = 0; // the drag alone
        frames(1);
        const float before = headingOf(viewCamera().object().forward());
        const Vec2 from{0.4f * float(engine.input.screenWidth()), 0.5f * float(engine.input.screenHeight())};
        touch(0, TouchPhase::Began, from);
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            touch(0, TouchPhase::Moved, from + Vec2(pixels * float(i) / 4, 0));
            frames(1);
        }
        frames(60); // the finger rests; the smoothing catches up
        touch(0, TouchPhase::Ended, from + Vec2(pixels, 0));
        frames(30);
        const float turned = (headingOf(viewCamera().object().forward()) - before) * kDeg2Rad;
        const float halfHeight = 0.5f * float(engine.input.screenHeight());
        const float focalPixels = halfHeight / std::tan(0.5f * viewCamera().fieldOfView * kDeg2Rad);
        return std::tan(turned) * focalPixels;
    }

    Gun& gun() const { return *named("Rifle")->get<Gun>(); }
    FPSController& look() const { return *named("Player")->get<FPSController>(); }
    FPSInputControllerMobile& controls() const { return *FPSInputControllerMobile::instance; }
    GameUI& hud() const { return *GameUI::instance; }
    GameManager& manager() const { return *GameManager::instance; }
    AS_ActionCamera& actionCamera() const { return *named("ActionCamera")->get<AS_ActionCamera>(); }
    Camera& viewCamera() const { return *named("ViewCamera")->get<Camera>(); }

    // A copy of `dinosaurTemplate` standing on the ground `metres` ahead of the player's heading.
    // It follows no path (a dinosaur without one would leave at once), so it stays where it is put.
    Object* dinosaurAhead(const Object& dinosaurTemplate, float metres, float sideways = 0) {
        const Vec3 eye = viewCamera().object().position();
        Vec3 at = eye + Vec3(sideways, 0, metres);
        physics::RaycastHit ground;
        if (physics::raycast(at + Vec3(0, 500, 0), {0, -1, 0}, 2000, ground)) at.y = ground.point.y;
        Object* dino = engine.instantiate(dinosaurTemplate, at, fromEuler({0, 90, 0}));
        if (auto* behaviour = dino->get<DianosurMoving>()) behaviour->hit = true;
        return dino;
    }

  private:
    std::vector<std::function<void(Input&)>> pendingInput_;
};

} // namespace qt::testing
