#include "platform/core/engine.h"
#include "platform/core/new_objects.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qt {
namespace {

std::vector<std::string> names(std::span<Object* const> objects) {
    std::vector<std::string> out;
    for (const Object* o : objects)
        out.push_back(o->name);
    return out;
}

// Each object is handed out once, oldest first, also when the newest ones went in between.
TEST(NewObjects, HandsOutEachObjectOnceInCreationOrder) {
    Engine engine;
    NewObjects fresh;
    engine.createObject("A");
    engine.createObject("B");
    EXPECT_EQ(names(fresh.since(engine)), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(fresh.since(engine).empty());

    Object* c = engine.createObject("C");
    engine.destroy(c);
    engine.runFrame(0.02);
    EXPECT_TRUE(fresh.since(engine).empty()) << "C went before it was looked at";
    engine.createObject("D");
    EXPECT_EQ(names(fresh.since(engine)), (std::vector<std::string>{"D"}));
}

} // namespace
} // namespace qt
