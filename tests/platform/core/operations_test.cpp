/*
 * Checks that a component's methods can be called by name with an optional integer. Panel lists
 * its methods in a table, and invokeOperation looks a name up there, fits the caller's pointer to
 * the method's parameters and reports whether the name was found. Each method leaves its trace in
 * a public field, which the tests read back.
 */
#include "platform/core/operations.h"
#include "platform/core/routine.h"
#include "tests/platform/core/engine_fixture.h"

#include <gtest/gtest.h>

namespace qt::testing {
namespace {

// One operation of each shape a table can hold.
class Panel : public Behaviour {
    QT_COMPONENT(Panel)
    int opened = 0;
    // Starts at a value no test passes, so it cannot be mistaken for the 0 of a missing argument.
    int lastArgument = -99;
    bool lastFlag = false;
    int routineSteps = 0;
    int steppedRow = -1, steppedBy = 0;

    void open() { ++opened; }
    void setLevel(int level) { lastArgument = level; }
    void showAll(bool all) { lastFlag = all; }
    Routine countOnce() {
        ++routineSteps;
        co_await wait::nextFrame();
        ++routineSteps;
    }
    void step(int row, int direction) { steppedRow = row, steppedBy = direction; }

    std::span<const Operation> operations() const override {
        // Static because the returned span only points at the array; a local one would be gone
        // after the return.
        static constexpr Operation kOperations[] = {
            operation<&Panel::open>("open"),
            operation<&Panel::setLevel>("setLevel"),
            operation<&Panel::showAll>("showAll"),
            operation<&Panel::countOnce>("countOnce"),
            operation<&Panel::step>("stepSecondRow", 1),
        };
        return kOperations;
    }
};

class OperationsTest : public EngineTest {
  protected:
    Panel* panel = engine.createObject("panel")->add<Panel>();
};

TEST_F(OperationsTest, EachShapeGetsTheCallersIntegerAsAControlGivesIt) {
    const int seven = 7, zero = 0;
    EXPECT_TRUE(invokeOperation(*panel, "open", nullptr));
    EXPECT_TRUE(invokeOperation(*panel, "open", &seven)); // an argument it does not take is ignored
    EXPECT_EQ(panel->opened, 2);

    EXPECT_TRUE(invokeOperation(*panel, "setLevel", &seven));
    EXPECT_EQ(panel->lastArgument, 7);
    EXPECT_TRUE(invokeOperation(*panel, "setLevel", nullptr)); // none given reads 0
    EXPECT_EQ(panel->lastArgument, 0);

    EXPECT_TRUE(invokeOperation(*panel, "showAll", &seven));
    EXPECT_TRUE(panel->lastFlag);
    // Any bool parameter follows the integer's truth: 7 gave true above, 0 gives false.
    EXPECT_TRUE(invokeOperation(*panel, "showAll", &zero));
    EXPECT_FALSE(panel->lastFlag);

    const int back = -1;
    // The table's fixed 1 becomes the row and the caller's -1 the direction, so this runs step(1,
    // -1).
    EXPECT_TRUE(invokeOperation(*panel, "stepSecondRow", &back));
    EXPECT_EQ(panel->steppedRow, 1);
    EXPECT_EQ(panel->steppedBy, -1);
}

TEST_F(OperationsTest, ARoutineOperationIsStartedOnItsBehaviourAndRunsOn) {
    ASSERT_TRUE(invokeOperation(*panel, "countOnce", nullptr));
    EXPECT_EQ(panel->routineSteps, 1); // its first step runs inside the call
    frames(2);
    EXPECT_EQ(panel->routineSteps, 2);
}

TEST_F(OperationsTest, UnknownNamesAndComponentsWithoutATableFindNothing) {
    // Names must match exactly: case, extra letters and a trailing space all count.
    for (const char* name : {"", "Open", "opened", "open "})
        EXPECT_FALSE(invokeOperation(*panel, name, nullptr)) << '"' << name << '"';
    EXPECT_EQ(panel->opened, 0);
    // Asserted, since the next line dereferences the result.
    ASSERT_NE(findOperation(*panel, "setLevel"), nullptr);
    EXPECT_TRUE(findOperation(*panel, "setLevel")->takesArgument);
    EXPECT_FALSE(findOperation(*panel, "open")->takesArgument);
    Recorder* plain = engine.createObject("plain")->add<Recorder>();
    EXPECT_EQ(findOperation(*plain, "open"), nullptr);
}

} // namespace
} // namespace qt::testing
