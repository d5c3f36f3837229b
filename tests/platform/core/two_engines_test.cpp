// Two engines alive at once in one process: each keeps its own live lists, managers and runner
// commands, and game code called by one engine sees that engine.
#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/reachability.h"
#include "platform/core/routine.h"
#include "platform/core/script_hooks.h"
#include "platform/core/singletons.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

// A manager as the game writes one: it takes its class's `instance` when it wakes.
class Keeper : public Behaviour {
    QT_COMPONENT(Keeper)
    static inline Instance<Keeper> instance;
    int number = 0;
    void awake() override { instance = this; }
};

// Notes, each frame, which engine and which keeper game code sees from its callbacks.
class Looker : public Behaviour {
    QT_COMPONENT(Looker)
    Engine* awokenIn = nullptr;
    Engine* updatedIn = nullptr;
    int keeperSeen = -1;
    void awake() override { awokenIn = &engine(); }
    void update() override {
        updatedIn = &engine();
        keeperSeen = Keeper::instance ? Keeper::instance->number : -1;
    }
};

class Waiter : public Behaviour {
    QT_COMPONENT(Waiter)
    int steps = 0;
    Routine twice() {
        ++steps;
        co_await wait::seconds(0.05f);
        ++steps;
    }
};

// Reads, each frame, what the platform reports of the network; goes offline first if told to.
class NetLooker : public Behaviour {
    QT_COMPONENT(NetLooker)
    bool goOffline = false;
    Reachability seen = Reachability::ViaCarrierData;
    void update() override {
        if (goOffline) setInternetReachability(Reachability::NotReachable);
        seen = internetReachability();
    }
};

class TwoEnginesTest : public ::testing::Test {
  protected:
    Engine a, b;
};

TEST_F(TwoEnginesTest, LiveListsHoldOnlyTheirOwnEnginesComponents) {
    Camera* first = a.createObject("A1")->add<Camera>();
    Camera* other = b.createObject("B1")->add<Camera>();
    Object* inactive = a.createObject("A2");
    inactive->setActive(false);
    Camera* second = inactive->add<Camera>();
    Camera* inTemplate = a.createTemplate("ATemplate")->add<Camera>();
    EXPECT_EQ(a.live<Camera>(), (std::vector<Camera*>{first, second, inTemplate}));
    EXPECT_EQ(b.live<Camera>(), (std::vector<Camera*>{other}));

    Camera* copy = a.instantiate(inTemplate->object())->get<Camera>();
    a.destroy(&first->object());
    EXPECT_EQ(a.live<Camera>().size(), 4u) << "a destroyed component stays listed until the frame ends";
    a.runFrame(0.02);
    EXPECT_EQ(a.live<Camera>(), (std::vector<Camera*>{second, inTemplate, copy}));
    EXPECT_EQ(b.live<Camera>(), (std::vector<Camera*>{other}));

    b.shutdown();
    EXPECT_TRUE(b.live<Camera>().empty());
    EXPECT_EQ(a.live<Camera>().size(), 3u);
}

TEST_F(TwoEnginesTest, EachEnginesGameCodeSeesItsOwnEngineAndManagers) {
    a.createObject("KeeperA")->add<Keeper>()->number = 1;
    b.createObject("KeeperB")->add<Keeper>()->number = 2;
    Looker* inA = a.createObject("LookerA")->add<Looker>();
    Looker* inB = b.createObject("LookerB")->add<Looker>();
    EXPECT_EQ(inB->awokenIn, &b) << "a component added to b wakes in b, whichever engine came first";

    a.runFrame(0.02);
    b.runFrame(0.02);
    EXPECT_EQ(inA->updatedIn, &a);
    EXPECT_EQ(inB->updatedIn, &b);
    EXPECT_EQ(inA->keeperSeen, 1);
    EXPECT_EQ(inB->keeperSeen, 2);

    // The runner reaches each engine's managers by class name.
    EXPECT_EQ(a.singletons.find("Keeper"), a.singletons.get<Keeper>());
    EXPECT_EQ(static_cast<Keeper*>(b.singletons.find("Keeper"))->number, 2);

    // A manager gone from one engine leaves the other's in place.
    a.destroy(a.singletons.get<Keeper>()); // at the end of a's next frame
    for (int i = 0; i < 2; ++i) {
        a.runFrame(0.02);
        b.runFrame(0.02);
    }
    EXPECT_EQ(inA->keeperSeen, -1);
    EXPECT_EQ(inB->keeperSeen, 2);
}

TEST_F(TwoEnginesTest, ARoutineWaitsInItsOwnEnginesScheduler) {
    Waiter* waiter = b.createObject("Waiter")->add<Waiter>();
    waiter->startRoutine(waiter->twice()); // between calls, where a is game code's engine
    EXPECT_EQ(waiter->steps, 1);
    for (int i = 0; i < 5; ++i)
        a.runFrame(0.02);
    EXPECT_EQ(waiter->steps, 1) << "a's frames do not resume b's routines";
    for (int i = 0; i < 5; ++i)
        b.runFrame(0.02);
    EXPECT_EQ(waiter->steps, 2);
}

TEST_F(TwoEnginesTest, RunnerCommandsAreSetPerEngine) {
    int heard = 0;
    a.scriptHooks.set("ring", [&](const std::vector<std::string>& args) { heard += int(args.size()); });
    EXPECT_FALSE(b.scriptHooks.run("ring", {"x"}));
    EXPECT_TRUE(a.scriptHooks.run("ring", {"x", "y"}));
    EXPECT_EQ(heard, 2);
    a.scriptHooks.clear("ring");
    EXPECT_FALSE(a.scriptHooks.run("ring", {}));
}

TEST_F(TwoEnginesTest, OneEngineGoingOfflineLeavesTheOtherOnline) {
    NetLooker* inA = a.createObject("NetA")->add<NetLooker>();
    NetLooker* inB = b.createObject("NetB")->add<NetLooker>();
    inB->goOffline = true;
    for (int i = 0; i < 2; ++i) {
        b.runFrame(0.02);
        a.runFrame(0.02);
    }
    EXPECT_EQ(inB->seen, Reachability::NotReachable);
    EXPECT_EQ(inA->seen, Reachability::ViaLocalNetwork);

    Engine c; // a later run starts online whatever the runs before it reported
    NetLooker* inC = c.createObject("NetC")->add<NetLooker>();
    c.runFrame(0.02);
    EXPECT_EQ(inC->seen, Reachability::ViaLocalNetwork);
}

// Nothing fills an engine's registries before its own objects do: no entry depends on a file's
// static initialisers, which the linker drops once nothing references the file.
TEST(EngineRegistriesTest, AFreshEngineHasNoManagersOrCommandsUntilItsObjectsSetThem) {
    Engine engine;
    EXPECT_TRUE(engine.singletons.all().empty());
    EXPECT_FALSE(engine.scriptHooks.run("aim", {"0", "0"}));
    EXPECT_FALSE(engine.scriptHooks.run("net", {"offline"}));
    EXPECT_FALSE(engine.scriptHooks.run("ad", {"ready"}));
    engine.createObject("Keeper")->add<Keeper>();
    ASSERT_EQ(engine.singletons.all().size(), 1u);
    EXPECT_EQ(engine.singletons.all()[0].className, "Keeper");
}

} // namespace
} // namespace qt
