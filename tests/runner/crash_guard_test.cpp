#include "runner/crash_guard.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace qt::runner {
namespace {

// What a game reference used without a check does when its object is missing.
void touchMissingObject() {
    volatile std::uintptr_t missing = 64; // opaque to the compiler: a real fault at run time
    *reinterpret_cast<volatile int*>(missing) = 1;
}

TEST(CrashGuardDeathTest, ACrashInAScriptCommandNamesTheFrameAndTheCommand) {
    EXPECT_EXIT(
        {
            CrashGuard::install();
            CrashGuard::setFrame(7);
            const CrashGuard::Command command(3, "call GameUI.RunningModeScore");
            touchMissingObject();
        },
        ::testing::ExitedWithCode(1),
        "the game crashed \\(segmentation fault\\) in frame 7, applying script line 3: call "
        "GameUI.RunningModeScore");
}

TEST(CrashGuardDeathTest, ACrashBetweenCommandsNamesTheFrame) {
    EXPECT_EXIT(
        {
            CrashGuard::install();
            CrashGuard::setFrame(12);
            { const CrashGuard::Command done(1, "dump"); }
            touchMissingObject();
        },
        ::testing::ExitedWithCode(1), "crashed \\(segmentation fault\\) in frame 12\n");
}

} // namespace
} // namespace qt::runner
