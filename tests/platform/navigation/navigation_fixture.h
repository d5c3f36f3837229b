#pragma once
// A fresh engine with a navigation system per test, over the small test world, with its own
// empty data folder.

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/testing/test_world.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qt::testing {

// Must be called while a test is running, since the folder is named after it. Clearing the folder
// keeps the cache of an earlier run from turning an expected build into a load.
inline std::string freshDataDir() {
    const char* root = std::getenv("QUARRYTRAIL_DATA_DIR");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::path(root ? root : "/tmp/quarrytrail_test") /
                                      (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

class NavigationTest : public ::testing::Test {
  protected:
    NavigationTest() {
        // Set before the data folder, so that a line logged from there on is kept. The prefix lets
        // a test tell an error ("E ") from information ("I ").
        engine.log.setSink(
            [this](bool error, const std::string& line) { log.push_back((error ? "E " : "I ") + line); });
        engine.setDataDir(freshDataDir());
    }
    navigation::Sources sources() const {
        navigation::Sources s;
        // Points into world and copies nothing, so the result is valid as long as the world's
        // terrain and wall stay where they are.
        s.terrains.push_back(world.terrain.get());
        s.meshes.push_back({&world.wall, Mat4(1.0f)});
        return s;
    }
    navigation::BuildResult buildMesh(const navigation::BuildSettings& settings = {}) {
        return navigation::buildNavMesh(engine, sources(), settings);
    }
    NavMeshAgent* agentAt(const Vec3& position, const std::string& name = "Agent") {
        Object* o = engine.createObject(name);
        // Before the agent is added, because adding it looks for the mesh at the object's
        // position.
        o->setPosition(position);
        return o->add<NavMeshAgent>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(1.0 / 60.0);
    }
    // Frames until `done` holds (at most `limit`); returns the frames run.
    template <class Done> int framesUntil(Done done, int limit) {
        int n = 0;
        while (!done() && n < limit)
            frames(1), ++n;
        return n;
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Members are destroyed in reverse order: declared before the engine, the log and the world
    // outlive it, and a line logged while it shuts down still has somewhere to go.
    std::vector<std::string> log;
    TestWorld world = makeSmallTestWorld();
    Engine engine;
    NavigationSystem& navigation = engine.addSystem<NavigationSystem>();
};

} // namespace qt::testing
