#pragma once
// A fresh engine with a physics system per test, stepped one physics step per frame.

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qt::testing {

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        engine.log.setSink([this](bool, const std::string& line) { logLines.push_back(line); });
    }

    // One frame of exactly one physics step.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(engine.time.fixedDeltaTime());
    }
    Object* objectAt(const std::string& name, const Vec3& position) {
        Object* o = engine.createObject(name);
        o->setPosition(position);
        return o;
    }

    std::vector<std::string> logLines;
    Engine engine;
    PhysicsSystem& physics = engine.addSystem<PhysicsSystem>();
};

} // namespace qt::testing
