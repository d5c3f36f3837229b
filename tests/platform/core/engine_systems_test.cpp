// The engine owns its systems: stepped in the order added, found by type, and torn down after
// the objects, in reverse.
#include "platform/core/engine_system.h"
#include "tests/platform/core/engine_fixture.h"

#include <gtest/gtest.h>

namespace qt::testing {
namespace {

struct NamedSystem : EngineSystem {
    std::vector<std::string>& events;
    std::string name;
    NamedSystem(Engine&, std::vector<std::string>& e, std::string n) : events(e), name(std::move(n)) {}
    ~NamedSystem() override { events.push_back(name + ":gone"); }
    void animate(float) override { events.push_back(name + ":animate"); }
};
struct OtherSystem : NamedSystem {
    using NamedSystem::NamedSystem;
};

// Notes, as it goes, whether the engine still has its system.
class SystemUser : public Behaviour {
    QT_COMPONENT(SystemUser)
    std::vector<std::string>* events = nullptr;
    void onDestroy() override {
        events->push_back(object().engine().system<OtherSystem>() ? "user:system there" : "user:no system");
    }
};

TEST_F(EngineTest, SystemsStepInTheOrderAddedAndGoAfterTheObjectsInReverse) {
    NamedSystem& first = engine.addSystem<NamedSystem>(events, "first");
    OtherSystem& second = engine.addSystem<OtherSystem>(events, "second");
    EXPECT_EQ(engine.system<OtherSystem>(), &second);
    EXPECT_EQ(engine.system<NamedSystem>(), &first); // the first of the kind
    engine.createObject("user")->add<SystemUser>()->events = &events;
    frames(1);
    engine.shutdown();
    const std::vector<std::string> expected = {"first:animate", "second:animate", "user:system there",
                                               "second:gone", "first:gone"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(engine.system<NamedSystem>(), nullptr);
}

TEST_F(EngineTest, ARemovedSystemIsGoneAndNoLongerStepped) {
    engine.addSystem<NamedSystem>(events, "kept");
    OtherSystem& removed = engine.addSystem<OtherSystem>(events, "removed");
    engine.removeSystem(removed);
    EXPECT_EQ(engine.system<OtherSystem>(), nullptr);
    frames(1);
    const std::vector<std::string> expected = {"removed:gone", "kept:animate"};
    EXPECT_EQ(events, expected);
}

} // namespace
} // namespace qt::testing
