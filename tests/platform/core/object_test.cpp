#include "platform/core/behaviour.h"
#include "platform/core/game_time.h"
#include "tests/platform/core/engine_fixture.h"

#include <gtest/gtest.h>

namespace qt::testing {
namespace {

// The engine's bookkeeping on components, and the calls objects and components make into the
// engine, are out of game code's reach (a behaviour could otherwise unregister itself).
template <class C>
concept ReachesAwokenFlag = requires(C& c) {
    c.awoken_;
};
template <class C>
concept ReachesOwner = requires(C& c) {
    c.object_;
};
template <class E>
concept ReachesComponentAdded = requires(E& e, Component& c) {
    e.componentAdded(c);
};
template <class E>
concept ReachesActiveChanged = requires(E& e, Object& o) {
    e.objectActiveChanged(o);
};
struct OpenBookkeeping {
    bool awoken_ = false;
    void componentAdded(Component&) {}
};
static_assert(ReachesAwokenFlag<OpenBookkeeping> &&
              ReachesComponentAdded<OpenBookkeeping>); // the checks work
static_assert(!ReachesAwokenFlag<Behaviour> && !ReachesOwner<Behaviour>);
static_assert(!ReachesComponentAdded<Engine> && !ReachesActiveChanged<Engine>);

class Linker : public Behaviour {
    QT_COMPONENT(Linker)
    Handle<Object> inside;
    Handle<Object> outside;
    Handle<Linker> peer;
    std::vector<Handle<Object>> list;
    int value = 0;
    int awakeSawValue = -1;
    void awake() override { awakeSawValue = value; }
};

TEST_F(EngineTest, HandleReadsEmptyAfterDestroyTakesEffectAtFrameEnd) {
    Object* o = engine.createObject("o");
    auto* c = o->add<Linker>();
    Handle<Object> ho(o);
    Handle<Linker> hc(c);
    engine.destroy(o);
    EXPECT_TRUE(ho); // still live during the frame
    frames(1);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_EQ(ho.get(), nullptr);
    // A new object in the freed slot does not revive old handles.
    Object* fresh = engine.createObject("fresh");
    EXPECT_FALSE(ho);
    EXPECT_TRUE(Handle<Object>(fresh));
}

TEST_F(EngineTest, DelayedDestroyWaitsScaledSeconds) {
    Handle<Object> h(engine.createObject("o"));
    engine.destroy(h.get(), 0.5f);
    engine.time.setTimeScale(0.5f);
    frames(50); // 0.42 s of scaled time
    EXPECT_TRUE(h);
    frames(12);
    EXPECT_FALSE(h);
}

TEST_F(EngineTest, DestroyRunsDisableAndDestroyForTheWholeHierarchy) {
    Object* parent = engine.createObject("parent");
    Object* child = engine.createObject("child", parent);
    for (auto [o, label] : {std::pair{parent, "p"}, std::pair{child, "c"}}) {
        auto* r = o->add<Recorder>();
        r->events = &events;
        r->label = label;
    }
    frames(1);
    events.clear();
    Handle<Object> hc(child);
    engine.destroy(parent);
    frames(1);
    EXPECT_FALSE(hc);
    for (const char* e : {"p:disable", "p:destroy", "c:disable", "c:destroy"})
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
}

TEST_F(EngineTest, CopyRemapsHandlesInsideAndKeepsThoseOutside) {
    Object* outsider = engine.createObject("outsider");
    Object* tmpl = engine.createTemplate("dino");
    Object* body = engine.createObject("body", tmpl);
    auto* link = tmpl->add<Linker>();
    auto* bodyLink = body->add<Linker>();
    link->inside = Handle<Object>(body);
    link->outside = Handle<Object>(outsider);
    link->peer = Handle<Linker>(bodyLink);
    link->list = {Handle<Object>(body), Handle<Object>(outsider)};
    link->value = 7;

    Object* copy = engine.instantiate(*tmpl, {1, 2, 3}, Quat(1, 0, 0, 0));
    auto* copied = copy->get<Linker>();
    ASSERT_NE(copied, nullptr);
    Object* copiedBody = copy->child(0);
    EXPECT_EQ(copied->inside.get(), copiedBody);
    EXPECT_EQ(copied->outside.get(), outsider);
    EXPECT_EQ(copied->peer.get(), copiedBody->get<Linker>());
    EXPECT_EQ(copied->list[0].get(), copiedBody);
    EXPECT_EQ(copied->list[1].get(), outsider);
    EXPECT_EQ(copied->awakeSawValue, 7); // fields are copied before awake
    EXPECT_EQ(copy->position(), Vec3(1, 2, 3));
    // The original still points at its own parts, and templates stay out of play.
    EXPECT_EQ(link->inside.get(), body);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_EQ(link->awakeSawValue, -1); // a template never awakes
}

// A template's handle to something destroyed since stays empty in its copies, even when a part of
// the template now sits in the freed slot.
TEST_F(EngineTest, CopyKeepsEmptyHandlesEmpty) {
    Object* tmpl = engine.createTemplate("dino");
    auto* link = tmpl->add<Linker>();
    Object* gone = engine.createObject("gone");
    link->outside = Handle<Object>(gone);
    link->peer = Handle<Linker>(gone->add<Linker>());
    engine.destroy(gone);
    frames(1);
    ASSERT_FALSE(link->outside);
    ASSERT_FALSE(link->peer);
    // Freed slots are taken again, last freed first: a child and its component land in them.
    Object* part = engine.createObject("part", tmpl);
    part->add<Linker>();
    ASSERT_EQ(part->handleId().index, link->outside.id().index);

    Object* copy = engine.instantiate(*tmpl);
    auto* copied = copy->get<Linker>();
    EXPECT_FALSE(copied->outside) << "revived as " << copied->outside->name;
    EXPECT_FALSE(copied->peer);
    EXPECT_FALSE(link->outside);
}

TEST_F(EngineTest, CopyRunsAwakeInsideTheCallAndStartBeforeFirstUpdate) {
    Object* tmpl = engine.createTemplate("t");
    tmpl->add<Recorder>()->label = "copy";
    Object* copy = engine.instantiate(*tmpl);
    auto* r = copy->get<Recorder>();
    EXPECT_EQ(r->events, nullptr); // configured after the call...
    r->events = &events;
    frames(1, 0.001);
    EXPECT_EQ(events.front(), "copy:start"); // ...and before start
}

TEST_F(EngineTest, DeactivationPropagatesAndEnableFollows) {
    Object* parent = engine.createObject("parent");
    Object* child = engine.createObject("child", parent);
    auto* r = child->add<Recorder>();
    r->events = &events;
    r->label = "c";
    events.clear();
    parent->setActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c:disable", "c:enable"}));
}

// Notes, at its awake and enable, how many of its object's children are active in the tree.
class ChildCounter : public Behaviour {
    QT_COMPONENT(ChildCounter)
    std::vector<std::string>* events = nullptr;
    std::string label;
    void note(const char* what) {
        int active = 0;
        for (int i = 0; object().child(i); ++i)
            active += object().child(i)->activeInHierarchy();
        events->push_back(label + ":" + what + " sees " + std::to_string(active));
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
};

// Activating an object makes its whole subtree active first, then runs awake and enable parent
// first: a callback that looks for its active children (as DestroyAll does) finds them.
TEST_F(EngineTest, ActivationMarksTheWholeSubtreeBeforeAnyCallbackParentFirst) {
    Object* parent = engine.createObject("parent");
    parent->setActive(false);
    Object* child = engine.createObject("child", parent);
    engine.createObject("grandchild", child);
    engine.createObject("hidden", parent)->setActive(false);
    for (Object* o : {parent, child}) {
        auto* c = o->add<ChildCounter>();
        c->events = &events;
        c->label = o->name;
    }
    events.clear();
    parent->setActive(true);
    const std::vector<std::string> expected = {"parent:awake sees 1", "parent:enable sees 1",
                                               "child:awake sees 1", "child:enable sees 1"};
    EXPECT_EQ(events, expected);
    events.clear();
    parent->setActive(false);
    parent->setActive(true); // enable again, after the first awake
    EXPECT_EQ(events, (std::vector<std::string>{"parent:enable sees 1", "child:enable sees 1"}));
}

TEST_F(EngineTest, SendMessageUpwardsReachesAncestorsThatHandleIt) {
    struct Listener : Behaviour {
        QT_COMPONENT(Listener)
        float got = 0;
        bool onMessage(const std::string& m, float v) override {
            if (m != "hit") return false;
            got += v;
            return true;
        }
    };
    Object* root = engine.createObject("root");
    Object* mid = engine.createObject("mid", root);
    Object* leaf = engine.createObject("leaf", mid);
    auto* a = root->add<Listener>();
    auto* b = leaf->add<Listener>();
    leaf->sendMessageUpwards("hit", 50);
    leaf->sendMessageUpwards("unheard", 1); // no handler needed
    EXPECT_EQ(a->got, 50);
    EXPECT_EQ(b->got, 50);
}

TEST_F(EngineTest, WorldPoseFollowsParents) {
    Object* parent = engine.createObject("parent");
    parent->setPosition({10, 0, 0});
    parent->setRotation(fromEuler({0, 90, 0}));
    Object* child = engine.createObject("child", parent);
    child->setLocalPosition({0, 0, 1}); // one metre ahead of a parent facing +x
    EXPECT_NEAR(glm::distance(child->position(), Vec3(11, 0, 0)), 0, 1e-5);
    child->setPosition({10, 5, 0});
    EXPECT_NEAR(glm::distance(child->localPosition(), Vec3(0, 5, 0)), 0, 1e-5);
}

} // namespace
} // namespace qt::testing
