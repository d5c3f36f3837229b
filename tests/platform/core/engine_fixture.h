#pragma once
// A fresh engine per test, stepped at a virtual 60 frames per second.

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qt::testing {

class EngineTest : public ::testing::Test {
  protected:
    std::vector<std::string> events; // declared first: outlives the engine's teardown callbacks
    Engine engine;
    static constexpr double kFrame = 1.0 / 60.0;
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(dt);
    }
};

// Records what the engine calls, as "name:callback" lines, into a shared list.
class Recorder : public Behaviour {
    QT_COMPONENT(Recorder)
    std::vector<std::string>* events = nullptr;
    std::string label;
    void note(const std::string& what) {
        if (events) events->push_back(label + ":" + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool p) override { note(p ? "pause" : "unpause"); }
};

} // namespace qt::testing
